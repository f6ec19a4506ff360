#include "vh/platform/AppRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "vh/audio/AudioEngine.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/Application.h"
#include "vh/platform/GLView.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/Image.h"
#include "vh/render/NullRenderer.h"
#include "vh/render/SDLRenderer.h"
#include "vh/scene/Director.h"

namespace vh {

namespace {

AppRunner* gRunner = nullptr;  // plain link to the initialised runner

int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

AppRunner::~AppRunner() {
    shutdown();
}

AppRunner* AppRunner::getInstance() {
    return gRunner;
}

bool AppRunner::init(Application& app, const Options& options) {
    if (gRunner) {
        logError("APPRUNNER: another runner is already initialised");
        return false;
    }
    _app = &app;
    _options = options;
    _sdlVideo = !options.headless;
    if (SDL_Init(_sdlVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
        logError("APPRUNNER: SDL cannot start: %s", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    gRunner = this;
    _initialised = true;

    GLView* view = options.headless ? GLView::createHeadless(options.windowW, options.windowH)
                                    : GLView::createWithRect(options.title,
                                                             Rect(0, 0, static_cast<float>(options.windowW),
                                                                  static_cast<float>(options.windowH)),
                                                             1.0f, options.fullscreen);
    if (!view) {
        shutdown();
        return false;
    }
    Director::getInstance()->setOpenGLView(view);
    if (!initRenderer()) {
        shutdown();
        return false;
    }
    if (options.headless) {
        TimeOfDay::useVirtual(0);
        AudioEngine::useSilentBackend(true);
    }
    _lastFrameMicros = steadyMicros();
    _launched = true;
    if (!_app->applicationDidFinishLaunching()) {
        logError("APPRUNNER: the application did not finish launching");
        shutdown();
        return false;
    }
    return true;
}

bool AppRunner::initRenderer() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    std::unique_ptr<Renderer> renderer;
    switch (_options.renderer) {
        case RendererChoice::NONE:
            renderer = std::make_unique<NullRenderer>(view->getFrameSize());
            break;
        case RendererChoice::SOFTWARE:
        case RendererChoice::AUTO:
            if (view->isHeadless()) {
                renderer = SDLRenderer::createOffscreen(_options.windowW, _options.windowH);
            } else {
                renderer = SDLRenderer::createForWindow(view->getWindow(),
                                                        _options.renderer == RendererChoice::SOFTWARE);
            }
            break;
    }
    if (!renderer) {
        return false;
    }
    director->setRenderer(std::move(renderer));
    return true;
}

void AppRunner::runFrame() {
    int64_t frameStart = steadyMicros();
    if (_sdlVideo) {
        pollEvents();
    }
    if (_options.headless) {
        TimeOfDay::advance(_options.frameMs);
        _gameLoopMicros += static_cast<int64_t>(_options.frameMs) * 1000;
    }
    Director::getInstance()->mainLoop();
    ++_frameCount;
    if (!_options.headless) {
        sleepToFrameEnd(frameStart);
        int64_t now = steadyMicros();
        _gameLoopMicros += now - _lastFrameMicros;
        _lastFrameMicros = now;
    }
}

void AppRunner::run() {
    while (!shouldQuit()) {
        runFrame();
    }
}

void AppRunner::sleepToFrameEnd(int64_t frameStartMicros) {
    auto interval = static_cast<int64_t>(Director::getInstance()->getAnimationInterval() * 1e6);
    int64_t elapsed = steadyMicros() - frameStartMicros;
    if (elapsed < interval) {
        std::this_thread::sleep_for(std::chrono::microseconds(interval - elapsed));
    }
}

void AppRunner::pollEvents() {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    GLView* view = director->getOpenGLView();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimised) {
                    _minimised = true;
                    _app->applicationDidEnterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && _minimised) {
                    _minimised = false;
                    _app->applicationWillEnterForeground();
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    view->setFrameSize(event.window.data1 / view->getFrameZoomFactor(),
                                       event.window.data2 / view->getFrameZoomFactor());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                    _mouseDown = true;
                    dispatcher->queueTouch(TouchPhase::BEGAN,
                                           view->convertToDesign(Vec2(event.button.x, event.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_mouseDown) {
                    dispatcher->queueTouch(TouchPhase::MOVED,
                                           view->convertToDesign(Vec2(event.motion.x, event.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    dispatcher->queueTouch(TouchPhase::ENDED,
                                           view->convertToDesign(Vec2(event.button.x, event.button.y)));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (isBackKey(event.key.keysym.sym) && event.key.repeat == 0) {
                    dispatcher->queueKey(KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
                }
                break;
            default:
                break;
        }
    }
}

void AppRunner::shutdown() {
    if (!_initialised) {
        return;
    }
    // The game goes first: its services stand on the engine torn down below.
    if (_launched) {
        _launched = false;
        _app->applicationWillTerminate();
    }
    Director::destroyInstance();
    AudioEngine::end();
    // The silent backend stays chosen: the game's own shut-down still talks to the audio engine after
    // this, and a headless run must never open a sound device.
    if (_options.headless) {
        TimeOfDay::useReal();
    }
    IMG_Quit();
    SDL_Quit();
    _initialised = false;
    _mouseDown = false;
    _minimised = false;
    if (gRunner == this) {
        gRunner = nullptr;
    }
}

void AppRunner::injectTouchBegan(const Vec2& design) {
    Director::getInstance()->getEventDispatcher()->queueTouch(TouchPhase::BEGAN, design);
}

void AppRunner::injectTouchMoved(const Vec2& design) {
    Director::getInstance()->getEventDispatcher()->queueTouch(TouchPhase::MOVED, design);
}

void AppRunner::injectTouchEnded(const Vec2& design) {
    Director::getInstance()->getEventDispatcher()->queueTouch(TouchPhase::ENDED, design);
}

void AppRunner::injectKey(KeyCode key) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->queueKey(key, true);
    dispatcher->queueKey(key, false);
}

bool AppRunner::saveScreenshot(const std::string& path) {
    Image image;
    if (!Director::getInstance()->getRenderer()->readPixels(image)) {
        logError("APPRUNNER: no frame to save to [%s]", path.c_str());
        return false;
    }
    return image.saveToPNG(path);
}

bool AppRunner::shouldQuit() const {
    return _quit || (Director::hasInstance() && Director::getInstance()->isEnded());
}

}  // namespace vh
