#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "vh/base/Types.h"

namespace vh {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
namespace ui {
class FocusNavigator;
}

// Runs the frame loop and holds the running scene, the view, the renderer and the per-frame services.
// One frame (`mainLoop`): main-thread queue → due texture loads (TextureCache::deliverCompletions) → queued
// input → scheduled updates → actions → the focus navigation → draw (running scene, the notification node,
// then the focus mark) → present → drain
// the autorelease pool → apply a pending scene replacement (the old scene exits and is released only then,
// never inside its own callbacks; the pictures nothing holds any more are dropped with it). Main thread only,
// except `postToMainThread`.
class Director {
  public:
    // The one director (created on first use).
    static Director* getInstance();
    // True when the director exists (destructors use it so they never create one).
    static bool hasInstance();
    // Purges and deletes the director (tests reset the engine between cases).
    static void destroyInstance();

    // --- scenes ---
    // Starts the first scene at once (retained, entered). With a scene already running it acts as
    // `replaceScene`.
    void runWithScene(Scene* scene);
    // Makes `scene` (retained) the running scene after the current frame; a later call in the same frame
    // wins. Null is ignored with a log line.
    void replaceScene(Scene* scene);
    // Makes the scene `build` returns the running scene after the current frame, built only once the
    // running scene has left the stage and the pictures it alone held are gone: a screen's pictures and
    // the next one's are never held at once. A later call (either kind) in the same frame wins. `build`
    // may return null: the frame then runs with an empty scene.
    void replaceSceneBuiltLater(std::function<Scene*()> build);
    // True while `replaceSceneBuiltLater` has a build waiting for the end of the frame.
    bool hasSceneBuildPending() const { return static_cast<bool>(_nextSceneBuild); }
    // Plain link to the running scene, or null.
    Scene* getRunningScene() const { return _runningScene; }
    // Plain link to the scene that replaces the running one after this frame, or null.
    Scene* getNextScene() const { return _nextScene; }
    // A node (retained; null clears it) above every scene: updated, drawn after the running scene, its
    // touch listeners asked first, kept across scene replacements.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return _notificationNode; }

    // --- view ---
    // Uses `view` (retained).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    // Visible area and window size in design units (zero without a view).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    // --- loop ---
    // Target seconds per frame (windowed real-time runs sleep to it).
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    // While stopped, frames only run the main-thread queue and drain the pool (no input, updates or drawing).
    void stopAnimation() { _animating = false; }
    // Resumes; the next frame's delta is 0 so the pause is not counted.
    void startAnimation();
    bool isAnimationRunning() const { return _animating; }
    // Runs one frame.
    void mainLoop();
    // Seconds between the last two frames, from the engine's time of day (0 on the first frame).
    float getDeltaTime() const { return _deltaTime; }
    // Asks the run to stop (the automation core quits after the frame).
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }
    // Exits and releases the scenes, empties the caches and queues and drops the renderer and then the view
    // now (the director stays usable; a later frame draws with a null renderer).
    void purge();

    // --- services ---
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    Scheduler* getScheduler() const { return _scheduler.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }
    // The keyboard and gamepad focus between the screen's elements (asked first with every key).
    ui::FocusNavigator* getFocusNavigator() const { return _focusNavigator.get(); }
    // Replaces the renderer; the texture cache is emptied and textures of the old renderer still held
    // elsewhere are detached (they draw nothing).
    void setRenderer(std::unique_ptr<Renderer> renderer);
    // The renderer; a null renderer is made when none was set. It is told the view's output scale
    // (output pixels per design unit) first, so textures made or drawn through it match the view.
    Renderer* getRenderer();
    // Colour the frame is cleared to.
    void setClearColor(const Color4B& color) { _clearColor = color; }
    // Queues `task` to run on the main thread at the start of the next frame; thread-safe.
    void postToMainThread(std::function<void()> task);
    // The next frame delivers exactly `count` texture loads, oldest first, instead of those the cache
    // finds due (on the virtual clock it waits for each decode): a replay of a real-clock run puts back
    // what each frame of it delivered. Only that frame; later ones deliver as the cache decides.
    void planTextureDeliveries(int count) { _plannedDeliveries = count; }
    // Called in every frame that delivered texture loads, with how many (a real-clock run's recording
    // keeps them). The count is the pending requests the frame took off, so it holds while no load
    // callback requests another load, as none of the loading screens' do. Empty = none.
    using DeliveryObserver = std::function<void(size_t delivered)>;
    void setDeliveryObserver(DeliveryObserver observer) { _deliveryObserver = std::move(observer); }

  private:
    Director();
    ~Director();
    void runMainThreadQueue();
    void updateDeltaTime();
    // The frame's texture loads: as planned, else as the cache finds them due.
    void deliverTextures();
    void drawFrame();
    void applyPendingScene();
    void applyPendingSceneBuild();
    // Drops the sprite frames and textures that only their caches hold: what the old scene alone used.
    void releaseUnusedPictures();
    void releaseScenes();

    Scene* _runningScene = nullptr;           // retained
    Scene* _nextScene = nullptr;              // retained, pending replacement
    std::function<Scene*()> _nextSceneBuild;  // pending replacement built after the old scene left
    Node* _notificationNode = nullptr;        // retained
    GLView* _view = nullptr;                  // retained

    double _animationInterval = 1.0 / 60;
    bool _displayStats = false;
    bool _animating = true;
    bool _ended = false;
    bool _firstDelta = true;
    int64_t _lastFrameMicros = 0;
    float _deltaTime = 0;
    int _plannedDeliveries = -1;  // -1: as the cache decides
    DeliveryObserver _deliveryObserver;
    Color4B _clearColor = Color4B(0, 0, 0, 255);

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<TextureCache> _textureCache;
    std::unique_ptr<ui::FocusNavigator> _focusNavigator;
    std::unique_ptr<Renderer> _renderer;

    std::mutex _queueMutex;  // guards _mainThreadQueue
    std::vector<std::function<void()>> _mainThreadQueue;
    std::vector<std::function<void()>> _runningQueue;  // swapped in each frame, reused
};

}  // namespace vh
