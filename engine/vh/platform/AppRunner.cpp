/*
 * Carries the program from start to end around the engine: it brings up SDL, the view, the
 * renderer and the clock, launches the application, repeats frames until asked to quit, and takes
 * everything down again in a fixed order. Each frame first gathers input, then applies injected
 * focus changes, steps the clock and runs the director's main loop. Real and injected touches and
 * keys go into the same dispatcher queues, so the game receives them by one path. Time is either
 * virtual, with a fixed step, or real, with a capped one. One runner at a time may be initialised,
 * and failed starts past SDL's own share the normal shutdown.
 */
#include "vh/platform/AppRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "vh/audio/AudioEngine.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/Application.h"
#include "vh/platform/GLView.h"
#include "vh/platform/LoadedLibraries.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/Image.h"
#include "vh/render/NullRenderer.h"
#include "vh/render/SDLRenderer.h"
#include "vh/scene/Director.h"
#include "vh/text/FontCache.h"

namespace vh {

namespace {

AppRunner* gRunner = nullptr;  // plain link to the initialised runner

// Only the difference between two readings has a meaning. The steady clock does not jump when the
// system time is set.
int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

#ifdef __EMSCRIPTEN__
// The page's next animation frame: the browser draws the canvas, runs its events and timers, then the
// game's frame loop goes on where it stopped (the build unwinds and rewinds the stack around the wait).
// clang-format off
EM_ASYNC_JS(void, waitForAnimationFrame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });
// clang-format on

// A run on virtual time goes as fast as it can, but hands the page back this often (wall-clock
// microseconds) so that its log, its events and its progress stay alive.
constexpr int64_t VIRTUAL_RUN_SLICE_MICROS = 50'000;
#endif

}  // namespace

// Single keys are matched first, then the runs of keys whose codes follow one another. Several SDL
// keys may share one game key, such as Escape and Backspace for back.
KeyCode AppRunner::keyOfSdlKey(int32_t key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_SPACE:
            return KeyCode::KEY_SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::KEY_ENTER;
        // SDL numbers the keypad 1 to 9 and then 0, so the zero does not fit the range test below.
        case SDLK_KP_0:
            return KeyCode::KEY_0;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT;
        case SDLK_UP:
            return KeyCode::KEY_UP;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN;
        case SDLK_F12:
            return KeyCode::KEY_F12;
        default:
            break;
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return digitKey(key - SDLK_0);
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        // SDLK_KP_3 lies 2 after SDLK_KP_1, so it gives 1 + 2 = 3.
        return digitKey(1 + (key - SDLK_KP_1));
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        // The letter is looked up by its name, a string of one lower-case character: SDLK_c
        // becomes "c".
        return keyFromName(std::string(1, static_cast<char>('a' + (key - SDLK_a))));
    }
    // handleKey drops this value, so unmapped keys never reach the dispatcher.
    return KeyCode::KEY_NONE;
}

AppRunner::~AppRunner() {
    // After an explicit shutdown this call returns at once.
    shutdown();
}

AppRunner* AppRunner::getInstance() {
    return gRunner;
}

// Probes by opening a video driver and closing it again. It ends with SDL_Quit on either outcome,
// which would take SDL away from a running game, so call it before init.
bool AppRunner::hasDisplay() {
#ifdef __EMSCRIPTEN__
    // A browser page always has its canvas.
    return true;
#endif
    // A driver named by the user is taken at its word and not tried here.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        return true;
    }
    // Each window system is tried only where its variable points, so that no driver prints its own
    // complaint about a display that is not there.
    for (const auto& [variable, driver] :
         {std::pair{"WAYLAND_DISPLAY", "wayland"}, std::pair{"DISPLAY", "x11"}}) {
        const char* value = SDL_getenv(variable);
        // SDL_VideoInit returns 0 on success. Wayland is tried first, and X11 only when that fails
        // or its variable is unset or empty.
        if (value && *value && SDL_VideoInit(driver) == 0) {
            SDL_VideoQuit();
            SDL_Quit();
            return true;
        }
    }
    SDL_Quit();
    return false;
}

bool AppRunner::init(Application& app, const Options& options) {
    // Also refuses a second init of the same runner until it has been shut down.
    if (gRunner) {
        logError("APPRUNNER: another runner is already initialised");
        return false;
    }
    // Only a pointer is kept: the application must live until shutdown, which still calls it.
    _app = &app;
    _options = options;
    _sdlVideo = !options.headless;
    if (!options.windowClass.empty()) {
        // SDL reads the class from these variables when it creates the window; 0: a user's own wins.
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    // A headless run starts no SDL subsystem here. On failure nothing has been recorded yet, so it
    // returns without a shutdown.
    if (SDL_Init(_sdlVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
        logError("APPRUNNER: SDL cannot start: %s", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Asks for linear filtering. SDL reads the hint when a texture is created, so it is set before
    // the renderer exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Fingers arrive as finger events of their own (several at once); SDL's mouse made from the first
    // finger would press touch 0 as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // From here on a failure has to go through shutdown, which does nothing unless _initialised is
    // set. The application hears of it only once _launched is set too.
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
    // initRenderer takes the view from the director, so it must be set first.
    Director::getInstance()->setOpenGLView(view);
    if (!initRenderer()) {
        shutdown();
        return false;
    }
    // Milliseconds become microseconds: a frame of 16 ms steps the clock by 16000.
    _virtualStepMicros = static_cast<int64_t>(options.frameMs) * 1000;
    // The first real step is measured from here, so it includes the application's launch, up to
    // the cap in stepClock.
    _lastFrameMicros = steadyMicros();
    // The clock is set up before the application launches, so that code run during the launch
    // already reads this run's time.
    if (usesVirtualTime()) {
        _clockStartMicros = options.clockStartMicros;
        TimeOfDay::useVirtualMicroseconds(_clockStartMicros);
    } else {
        _clockStartMicros = TimeOfDay::getSystemMicroseconds();
        _clockMicros = _clockStartMicros;
        TimeOfDay::holdReal(_clockMicros);
    }
    if (options.headless) {
        // Chosen before the launch, so that sounds started there already go to the silent backend.
        AudioEngine::useSilentBackend(true);
    } else {
        _pad.start(false);  // no controllers is no error: the keyboard and mouse play
    }
    // Set before the call, so an application whose launch fails is still told to terminate by
    // shutdown and can release what it had set up.
    _launched = true;
    if (!_app->applicationDidFinishLaunching()) {
        logError("APPRUNNER: the application did not finish launching");
        shutdown();
        return false;
    }
    return true;
}

// Needs the view to be in the director already. The director takes ownership of the renderer; on
// failure it is left without a new one and init shuts down.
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
            // Without a window, SOFTWARE and AUTO come to the same offscreen renderer; with one,
            // they differ only in the flag passed on.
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

// The order matters: input and focus changes come before the clock step, and both before the main
// loop, so the game sees this frame's input at this frame's time.
void AppRunner::runFrame() {
    int64_t frameStart = steadyMicros();
    if (_sdlVideo) {
        // With video, all SDL events are handled. A headless run polls only for a pad, and only
        // once one has been started.
        pollEvents();
    } else if (_pad.isStarted()) {
        pollPadEvents();
    }
    std::vector<bool> focusChanges;
    // The list is emptied before the callbacks run. A focus change injected by one of them waits
    // for the next frame instead of altering the list being walked.
    focusChanges.swap(_injectedFocus);
    for (bool focused : focusChanges) {
        setBackground(!focused);
    }
    stepClock(frameStart);
    Director::getInstance()->mainLoop();
    ++_frameCount;
#ifdef __EMSCRIPTEN__
    handBackToBrowser();
#else
    // A virtual run does not wait for the wall clock, so it goes as fast as the machine allows.
    if (!usesVirtualTime()) {
        sleepToFrameEnd(frameStart);
    }
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
// Kept outside the runner, so shutdown does not clear it; an empty function means no hook.
std::function<void()> gBetweenFrames;
}  // namespace

void AppRunner::setBetweenFrames(std::function<void()> hook) {
    gBetweenFrames = std::move(hook);
}

void AppRunner::handBackToBrowser() {
    // The hook runs after every frame, in virtual runs too, before any wait.
    if (gBetweenFrames) {
        gBetweenFrames();
    }
    if (!usesVirtualTime()) {
        // The browser paces real-time frames to the display (and stops them in a hidden tab).
        waitForAnimationFrame();
        return;
    }
    if (steadyMicros() - _lastHandBackMicros >= VIRTUAL_RUN_SLICE_MICROS) {
        emscripten_sleep(0);
        // Read after the sleep, so that time spent by the page does not count towards the next
        // slice.
        _lastHandBackMicros = steadyMicros();
    }
}
#endif

void AppRunner::stepClock(int64_t frameStartMicros) {
    if (usesVirtualTime()) {
        // Each virtual frame is worth the same time however long it took, so a run repeats with
        // the same steps.
        _lastStepMicros = _virtualStepMicros;
        TimeOfDay::advanceMicroseconds(_lastStepMicros);
    } else {
        // After a long stall the time beyond the cap is dropped: the game's clock falls behind the
        // wall clock instead of taking one huge step.
        _lastStepMicros = std::min(frameStartMicros - _lastFrameMicros, MAX_REAL_STEP_MICROS);
        _lastFrameMicros = frameStartMicros;
        _clockMicros += _lastStepMicros;
        // TimeOfDay gets the sum of the capped steps, not the system's time, so it stays in line
        // with the steps the game was given.
        TimeOfDay::holdReal(_clockMicros);
    }
    _gameLoopMicros += _lastStepMicros;
    // The observer sees the step actually applied, and sees it before the main loop uses it.
    if (_stepObserver) {
        _stepObserver(_lastStepMicros);
    }
}

void AppRunner::run() {
    // Quitting is checked only between frames, so the frame in which it was asked for still runs
    // to its end.
    while (!shouldQuit()) {
        runFrame();
    }
}

void AppRunner::sleepToFrameEnd(int64_t frameStartMicros) {
    // The interval is in seconds: 1/60 becomes 16666 microseconds, and a frame that took 6000
    // sleeps for another 10666.
    auto interval = static_cast<int64_t>(Director::getInstance()->getAnimationInterval() * 1e6);
    int64_t elapsed = steadyMicros() - frameStartMicros;
    // A frame that ran over does not sleep, and its delay is not made up by later ones.
    if (elapsed < interval) {
        std::this_thread::sleep_for(std::chrono::microseconds(interval - elapsed));
    }
}

void AppRunner::pollEvents() {
    SDL_Event event;
    // The queue is emptied every frame; a quit request does not cut the loop short.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Passed on even when user input is off, since size changes must still reach the
                // view. The focus cases test the option themselves.
                handleWindowEvent(event.window.event, event.window.data1, event.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (_options.userInput) {
                    handleInputEvent(event);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                // A replay plays alone: a pad at hand does not join in.
                if (_options.userInput) {
                    _pad.handleEvent(event, *Director::getInstance()->getEventDispatcher());
                }
                break;
            default:
                break;
        }
    }
}

void AppRunner::pollPadEvents() {
    SDL_Event event;
    // Events are taken off the queue even when user input is off, so they do not pile up.
    while (SDL_PollEvent(&event)) {
        if (_options.userInput) {
            _pad.handleEvent(event, *Director::getInstance()->getEventDispatcher());
        }
    }
}

bool AppRunner::setPadButton(const std::string& name, bool down) {
    // The pad is started on first use, and if that fails the button is not set. Starting it also
    // makes a headless run poll pad events in runFrame.
    return _pad.start(_options.headless) && _pad.setVirtualButton(name, down);
}

bool AppRunner::setPadStick(int stick, const Vec2& value) {
    return _pad.start(_options.headless) && _pad.setVirtualStick(stick, value);
}

void AppRunner::handleInputEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    GLView* view = director->getOpenGLView();
    // A system that makes mouse events of touches marks them: the fingers come as finger events too.
    const bool fromFinger = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
                                ? event.button.which == SDL_TOUCH_MOUSEID
                                : event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID;
    if (fromFinger) {
        return;
    }
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFingerEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // _mouseDown pairs each BEGAN with one ENDED: a second press without a release is
            // ignored, as are the other buttons.
            if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                _mouseDown = true;
                const Vec2 at = view->convertToDesign(Vec2(event.button.x, event.button.y));
                // The pointer is queued ahead of the touch at the same place; the inject functions
                // keep this order too.
                dispatcher->queuePointer(at);
                dispatcher->queueTouch(TouchPhase::BEGAN, at);
            }
            break;
        case SDL_MOUSEMOTION: {
            // The pointer moves with the button up too: a held key (a spell being aimed) follows it.
            const Vec2 at = view->convertToDesign(Vec2(event.motion.x, event.motion.y));
            dispatcher->queuePointer(at);
            if (_mouseDown) {
                dispatcher->queueTouch(TouchPhase::MOVED, at);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken here is dropped, so no touch ends that never
            // began.
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                const Vec2 at = view->convertToDesign(Vec2(event.button.x, event.button.y));
                dispatcher->queuePointer(at);
                dispatcher->queueTouch(TouchPhase::ENDED, at);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key.keysym.sym, event.key.keysym.mod, event.type == SDL_KEYDOWN,
                      event.key.repeat != 0);
            break;
        default:
            break;
    }
}

void AppRunner::handleFingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;  // SDL's touches made of the mouse: the mouse is touch 0 already
    }
    int id = -1;
    TouchPhase phase = TouchPhase::MOVED;
    switch (event.type) {
        case SDL_FINGERDOWN:
            // _fingers turns SDL's pair of device and finger into the small touch id the
            // dispatcher works with, and the same finger must give the same id until it is lifted.
            id = _fingers.press(finger.touchId, finger.fingerId);
            phase = TouchPhase::BEGAN;
            break;
        case SDL_FINGERMOTION:
            id = _fingers.find(finger.touchId, finger.fingerId);
            break;
        // Only the three finger events are passed in, so this is the lift.
        default:
            id = _fingers.lift(finger.touchId, finger.fingerId);
            phase = TouchPhase::ENDED;
            break;
    }
    // A negative id means the finger has no touch here, so the event is dropped instead of being
    // queued under a made-up id.
    if (id < 0) {
        return;
    }
    // SDL gives the place as a share of the window (0..1 across), the mouse in the window's own units.
    GLView* view = Director::getInstance()->getOpenGLView();
    int width = 0;
    int height = 0;
    if (view->getWindow()) {
        SDL_GetWindowSize(view->getWindow(), &width, &height);
    }
    // In a window of 800 by 600, a finger at (0.5, 0.25) becomes (400, 150), the units the mouse
    // uses, and is then converted to design units. Without a window the size stays 0 and the point
    // is (0, 0).
    const Vec2 at = view->convertToDesign(
        Vec2(finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)));
    Director::getInstance()->getEventDispatcher()->queueTouch(phase, at, id);
}

void AppRunner::handleWindowEvent(int event, int data1, int data2) {
    GLView* view = Director::getInstance()->getOpenGLView();
    switch (event) {
        // Minimising may also bring a loss of focus; setBackground ignores the second of the two.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A replay pauses where its recording did, not where this window's focus goes.
            if (_options.userInput) {
                setBackground(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (_options.userInput) {
                setBackground(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The view is resized before the observer is told, so the observer can already ask it
            // for the new size.
            view->setWindowSize(static_cast<float>(data1), static_cast<float>(data2));
            if (_windowObserver) {
                WindowChange change;
                change.kind = WindowChange::Kind::SIZE;
                change.width = data1;
                change.height = data2;
                _windowObserver(change);
            }
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
            // Nothing is drawn in the background, so the last frame is shown again at the new size.
            if (!Director::getInstance()->isAnimationRunning()) {
                // Only the SDL renderer can show its last frame again; with another one the cast
                // gives null and nothing happens.
                if (auto* sdl = dynamic_cast<SDLRenderer*>(Director::getInstance()->getRenderer())) {
                    sdl->presentAgain();
                }
            }
            break;
        default:
            break;
    }
}

void AppRunner::handleKey(int keycode, int modifiers, bool pressed, bool repeat) {
    // Repeats made by a held key are dropped, so the game gets one press and one release.
    if (repeat) {
        return;
    }
    // F11, or Enter together with Alt, from the main block or the keypad.
    const bool fullscreenKey = keycode == SDLK_F11 || ((keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) &&
                                                       (modifiers & KMOD_ALT) != 0);
    if (fullscreenKey) {
        // Only the press toggles; the release of the combination ends here too, so it is not
        // queued as a game key.
        if (pressed) {
            GLView* view = Director::getInstance()->getOpenGLView();
            view->setFullscreen(!view->isFullscreen());
        }
        return;
    }
    const KeyCode key = keyOfSdlKey(keycode);
    if (key != KeyCode::KEY_NONE) {
        Director::getInstance()->getEventDispatcher()->queueKey(key, pressed);
    }
}

void AppRunner::setBackground(bool background) {
    // Minimise, focus and injected events may overlap. Acting only on a real change keeps the
    // application's two callbacks strictly alternating.
    if (background == _background) {
        return;
    }
    // Stored before the callbacks, so a nested call with the same value returns at once.
    _background = background;
    if (_windowObserver) {
        WindowChange change;
        change.focused = !background;
        _windowObserver(change);
    }
    if (background) {
        _app->applicationDidEnterBackground();
    } else {
        _app->applicationWillEnterForeground();
    }
}

void AppRunner::injectFocus(bool focused) {
    // Applied in the next runFrame after its events are polled, not at once, so the change always
    // falls at the same point of a frame.
    _injectedFocus.push_back(focused);
}

bool AppRunner::resizeWindow(int width, int height) {
    SDL_Window* window = Director::getInstance()->getOpenGLView()->getWindow();
    if (!window) {
        logError("APPRUNNER: a headless run has no window to resize");
        return false;
    }
    // This only asks the window system. The view learns its size from the size event that follows,
    // which may differ from the request.
    SDL_SetWindowSize(window, width, height);
    return true;
}

void AppRunner::applyWindowSize(int width, int height) {
    GLView* view = Director::getInstance()->getOpenGLView();
    // The view changes at once, without waiting for a window event, so this works in a headless
    // run as well.
    view->setWindowSize(static_cast<float>(width), static_cast<float>(height));
    if (SDL_Window* window = view->getWindow()) {
        SDL_SetWindowSize(window, width, height);
    }
}

bool AppRunner::saveWindowScreenshot(const std::string& path) {
    auto* sdl = dynamic_cast<SDLRenderer*>(Director::getInstance()->getRenderer());
    Image image;
    // Any other renderer, or none, fails the cast and is reported like a failed read.
    if (!sdl || !sdl->readWindowPixels(image)) {
        logError("APPRUNNER: no window picture to save to [%s]", path.c_str());
        return false;
    }
    return image.saveToPNG(path);
}

void AppRunner::shutdown() {
    // Makes repeated calls harmless: a failed init, an explicit call and the destructor may all
    // end up here.
    if (!_initialised) {
        return;
    }
    // Before SDL unloads its drivers: the leak check at exit must still find them.
    keepLoadedLibrariesForLeakCheck();
    // The game goes first: its services stand on the engine torn down below.
    if (_launched) {
        _launched = false;
        _app->applicationWillTerminate();
    }
    // Takes the scenes with it, so it must come after the application's farewell and before the
    // fonts, audio and SDL go.
    Director::destroyInstance();
    // The labels went with the scenes; their fonts close while SDL is still up, and a runner started
    // later in this process opens them anew, as a new process would.
    FontCache::destroyInstance();
    AudioEngine::end();
    // The silent backend stays chosen: the game's own shut-down still talks to the audio engine after
    // this, and a headless run must never open a sound device.
    TimeOfDay::useReal();
    // The pad stands on SDL, so it is stopped while SDL is still up.
    _pad.stop();
    IMG_Quit();
    SDL_Quit();
    _initialised = false;
    // Held buttons, fingers and waiting focus changes belong to the session that ended and must
    // not leak into a later one.
    _mouseDown = false;
    _fingers.clear();
    _background = false;
    _injectedFocus.clear();
    // Dropping the observers also releases whatever they captured.
    _windowObserver = nullptr;
    _stepObserver = nullptr;
    if (gRunner == this) {
        gRunner = nullptr;
    }
}

void AppRunner::injectTouchBegan(const Vec2& design, int touchId) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Only the mouse's touch moves the pointer, as with real events: handleFingerEvent queues a
    // touch without one. The point is already in design units, so nothing is converted.
    if (touchId == FingerIds::MOUSE) {
        dispatcher->queuePointer(design);
    }
    dispatcher->queueTouch(TouchPhase::BEGAN, design, touchId);
}

void AppRunner::injectTouchMoved(const Vec2& design, int touchId) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (touchId == FingerIds::MOUSE) {
        dispatcher->queuePointer(design);
    }
    dispatcher->queueTouch(TouchPhase::MOVED, design, touchId);
}

void AppRunner::injectTouchEnded(const Vec2& design, int touchId) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (touchId == FingerIds::MOUSE) {
        dispatcher->queuePointer(design);
    }
    dispatcher->queueTouch(TouchPhase::ENDED, design, touchId);
}

// Press and release are queued back to back, so both are waiting when the next main loop runs.
void AppRunner::injectKey(KeyCode key) {
    injectKeyDown(key);
    injectKeyUp(key);
}

void AppRunner::injectKeyDown(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->queueKey(key, true);
}

void AppRunner::injectKeyUp(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->queueKey(key, false);
}

void AppRunner::injectPointer(const Vec2& design) {
    // Queues no touch, like a mouse moving with its button up.
    Director::getInstance()->getEventDispatcher()->queuePointer(design);
}

bool AppRunner::saveScreenshot(const std::string& path) {
    Image image;
    // Reads through the common renderer interface, unlike saveWindowScreenshot, which needs the
    // SDL renderer. The director must have a renderer, so init has to come first.
    if (!Director::getInstance()->getRenderer()->readPixels(image)) {
        logError("APPRUNNER: no frame to save to [%s]", path.c_str());
        return false;
    }
    return image.saveToPNG(path);
}

bool AppRunner::shouldQuit() const {
    // The instance test comes first so that asking after shutdown does not call up a director that
    // has been destroyed.
    return _quit || (Director::hasInstance() && Director::getInstance()->isEnded());
}

}  // namespace vh
