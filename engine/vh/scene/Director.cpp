#include "vh/scene/Director.h"

#include "vh/action/ActionManager.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/GLView.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/NullRenderer.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Scheduler.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"
#include "vh/ui/FocusNavigator.h"

namespace vh {

namespace {
Director* gDirector = nullptr;  // owning

// Puts a root node (a scene or the notification node) on stage.
void enterStage(Node* root) {
    root->onEnter();
    root->onEnterTransitionDidFinish();
}

// Takes a root node off stage: exits it, stops its actions and schedules and drops the director's
// reference.
void leaveStage(Node* root) {
    root->onExit();
    root->cleanup();
    root->release();
}
}  // namespace

Director* Director::getInstance() {
    if (!gDirector) {
        gDirector = new Director();
    }
    return gDirector;
}

bool Director::hasInstance() {
    return gDirector != nullptr;
}

void Director::destroyInstance() {
    if (!gDirector) {
        return;
    }
    gDirector->purge();
    // Objects destroyed from here on must not reach (or re-create) the dying director.
    Director* dying = gDirector;
    gDirector = nullptr;
    delete dying;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _textureCache(std::make_unique<TextureCache>()),
      _focusNavigator(std::make_unique<ui::FocusNavigator>()) {
    _eventDispatcher->setKeyInterceptor(
        [this](KeyCode key, bool pressed) { return _focusNavigator->handleKey(key, pressed); });
}

Director::~Director() {
    _focusNavigator.reset();
    _textureCache.reset();
    _renderer.reset();
}

void Director::purge() {
    _textureCache->waitForQuit();
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _mainThreadQueue.clear();
    }
    _focusNavigator->clear();
    _focusNavigator->dropMark();
    setNotificationNode(nullptr);
    releaseScenes();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::destroyInstance();
    _textureCache->removeAllTextures();
    // The renderer draws into the view's window: it must go while that window still exists.
    _renderer.reset();
    setOpenGLView(nullptr);
}

void Director::releaseScenes() {
    _nextSceneBuild = nullptr;
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (_runningScene) {
        Scene* old = _runningScene;
        _runningScene = nullptr;
        leaveStage(old);
    }
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("DIRECTOR: runWithScene with a null scene");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _runningScene = scene;
    enterStage(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("DIRECTOR: replaceScene with a null scene");
        return;
    }
    _nextSceneBuild = nullptr;
    assignRetained(_nextScene, scene);
}

void Director::replaceSceneBuiltLater(std::function<Scene*()> build) {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    _nextSceneBuild = std::move(build);
}

void Director::applyPendingScene() {
    if (_nextSceneBuild) {
        applyPendingSceneBuild();
        return;
    }
    if (!_nextScene) {
        return;
    }
    Scene* next = _nextScene;
    _nextScene = nullptr;
    Scene* old = _runningScene;
    _runningScene = next;  // already retained by replaceScene
    if (old) {
        leaveStage(old);
        releaseUnusedPictures();
    }
    enterStage(next);
}

void Director::applyPendingSceneBuild() {
    const std::function<Scene*()> build = std::move(_nextSceneBuild);
    _nextSceneBuild = nullptr;
    if (Scene* old = _runningScene) {
        _runningScene = nullptr;
        leaveStage(old);
        AutoreleasePool::getInstance()->clear();  // what the old scene let go of while leaving
        releaseUnusedPictures();
    }
    Scene* next = build();
    if (!next) {
        next = Scene::create();
    }
    // The build may itself have asked for another scene; that one follows at the end of the next frame.
    next->retain();
    _runningScene = next;
    enterStage(next);
}

void Director::releaseUnusedPictures() {
    // Frames first: a dropped frame releases its texture, which may then be unused too.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    _textureCache->removeUnusedTextures();
}

void Director::setNotificationNode(Node* node) {
    if (node == _notificationNode) {
        return;
    }
    if (node) {
        node->retain();
    }
    Node* old = _notificationNode;
    _notificationNode = node;
    if (old) {
        leaveStage(old);
    }
    if (node) {
        enterStage(node);
    }
}

// --- view ---

void Director::setOpenGLView(GLView* view) {
    assignRetained(_view, view);
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size::ZERO;
}

// --- loop ---

void Director::startAnimation() {
    _animating = true;
    _firstDelta = true;
}

void Director::updateDeltaTime() {
    int64_t now = TimeOfDay::getMicroseconds();
    if (_firstDelta) {
        _deltaTime = 0;
        _firstDelta = false;
    } else {
        int64_t step = now - _lastFrameMicros;
        _deltaTime = step > 0 ? static_cast<float>(step) / 1e6f : 0.0f;
    }
    _lastFrameMicros = now;
}

void Director::mainLoop() {
    runMainThreadQueue();
    deliverTextures();
    if (_animating) {
        updateDeltaTime();
        _eventDispatcher->dispatchQueued();
        _scheduler->update(_deltaTime);
        _actionManager->update(_deltaTime);
        _focusNavigator->update(_deltaTime);
        drawFrame();
    }
    AutoreleasePool::getInstance()->clear();
    applyPendingScene();
}

void Director::deliverTextures() {
    const size_t before = _textureCache->getPendingCount();
    if (_plannedDeliveries < 0) {
        _textureCache->deliverCompletions();
    } else {
        // On the virtual clock each call delivers the oldest outstanding request, waiting for it.
        for (int i = 0; i < _plannedDeliveries && _textureCache->getPendingCount() > 0; ++i) {
            _textureCache->deliverCompletions();
        }
        _plannedDeliveries = -1;
    }
    const size_t after = _textureCache->getPendingCount();
    if (_deliveryObserver && after < before) {
        _deliveryObserver(before - after);
    }
}

void Director::drawFrame() {
    Renderer* renderer = getRenderer();
    AffineTransform root = _view ? _view->getDesignToPixelTransform() : AffineTransform::IDENTITY;
    renderer->beginFrame(_clearColor);
    if (_runningScene) {
        _runningScene->visit(*renderer, root);
    }
    if (_notificationNode) {
        _notificationNode->visit(*renderer, root);
    }
    _focusNavigator->visitMark(*renderer, root);
    renderer->endFrame();
}

void Director::runMainThreadQueue() {
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _runningQueue.swap(_mainThreadQueue);
    }
    // Tasks posted while these run wait for the next frame.
    for (auto& task : _runningQueue) {
        task();
    }
    _runningQueue.clear();
}

void Director::postToMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(task));
}

// --- services ---

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Cached textures belong to the old renderer; drop them so later loads upload to the new one.
    _textureCache->removeAllTextures();
    _focusNavigator->dropMark();
    _renderer = std::move(renderer);
}

Renderer* Director::getRenderer() {
    if (!_renderer) {
        _renderer = std::make_unique<NullRenderer>();
    }
    if (_view) {
        const float zoom = _view->getFrameZoomFactor();
        _renderer->setOutputScale(_view->getScaleX() * zoom, _view->getScaleY() * zoom);
    }
    return _renderer.get();
}

}  // namespace vh
