#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "vh/base/Types.h"
#include "vh/input/EventListener.h"
#include "vh/input/KeyCode.h"
#include "vh/input/Touch.h"

namespace vh {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;

// Routes touches and keys to listeners. Order: fixed priorities below 0 (lowest first), then scene-graph
// listeners with the node drawn on top first (reverse draw order of the running scene, the notification
// node counting as drawn last), then fixed priorities above 0. Listeners added or removed during a
// dispatch take effect for the next event; a removed listener is never called again.
// Owned by the director; main thread only.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Registers `listener` (retained) for `node` (plain link). A listener already registered is refused
    // with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers `listener` (retained) with a fixed, non-zero priority.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Removes every listener registered for `node` (called when a node is destroyed).
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    // Number of live registrations (tests).
    size_t getListenerCount() const;

    // Delivers a touch phase of the finger `touchId` at `design` now. Fingers are independent: each has
    // its own Touch and its own claims. Id 0 is the mouse (and the only finger of the single-touch
    // callers); a move or end of a finger that is not down is dropped.
    void dispatchTouch(TouchPhase phase, const Vec2& design, int touchId = 0);
    // Delivers a key press or release now.
    void dispatchKey(KeyCode key, bool pressed);
    // Moves the pointer (the mouse, button up or down) to `design` now and tells the mouse listeners.
    void dispatchPointer(const Vec2& design);
    // Queues input for the next `dispatchQueued` (the director's input phase).
    void queueTouch(TouchPhase phase, const Vec2& design, int touchId = 0);
    void queueKey(KeyCode key, bool pressed);
    void queuePointer(const Vec2& design);
    // A gamepad stick now stands at `value` (each axis -1..1, x right, y up); STICK_LEFT or STICK_RIGHT.
    void queueStick(int stick, const Vec2& value);
    // Delivers the queued input in arrival order.
    void dispatchQueued();

    // One queued input as the input phase receives it (mouse, touch screen or injected alike).
    struct QueuedInput {
        enum class Kind { TOUCH, KEY, POINTER, STICK } kind = Kind::POINTER;
        TouchPhase phase = TouchPhase::BEGAN;  // TOUCH
        Vec2 location;                         // TOUCH and POINTER, design units; STICK: its position
        KeyCode key = KeyCode::KEY_NONE;       // KEY
        bool pressed = false;                  // KEY: down (true) or up
        int stick = 0;                         // STICK: STICK_LEFT or STICK_RIGHT
        int touchId = 0;                       // TOUCH: the finger (0: the mouse)
    };
    static constexpr int STICK_LEFT = 0;
    static constexpr int STICK_RIGHT = 1;
    static constexpr int STICK_COUNT = 2;
    // The touch id of a press a key stands for: neither the mouse (0) nor a finger the platform
    // reports (1..FingerIds::MAX_FINGERS), so a key can press a button while those are held.
    static constexpr int KEY_TOUCH_ID = 11;
    // Queues one input exactly as given (a replay puts back what an observer saw).
    void queueInput(const QueuedInput& input);
    // Called with every input `dispatchQueued` takes from the queue, just before it is delivered: the one
    // point all input passes, so a recording sees real and injected input alike. Empty = none.
    using InputObserver = std::function<void(const QueuedInput&)>;
    void setInputObserver(InputObserver observer) { _observer = std::move(observer); }
    // Where the pointer was last moved to, design units (the design origin before the first move).
    // Touches do not move it: on the desktop the runner moves the pointer before each mouse touch.
    const Vec2& getPointerLocation() const { return _pointer; }
    // Where a gamepad stick stands as of the last input phase (zero until it moves; out-of-range = zero).
    Vec2 getStick(int stick) const;
    // True while a touch (the mouse button, a finger, or a touch made by the focus) is down.
    bool isTouchDown() const;

    // Which hand steers: the mouse (touches and pointer moves) or keys and pads (a steering key, see
    // isSteeringKey, or a stick). Set by queued input as the input phase takes it, so a replay follows it
    // too; touches dispatched at once (`dispatchTouch`) leave it as it is. POINTER at start.
    enum class InputMode { POINTER, KEYS };
    InputMode getInputMode() const { return _mode; }
    // Asked first with every key press and release (`dispatchKey` and queued keys); true keeps the key from
    // the listeners. The focus navigation takes the keys it steers with here. Empty = none.
    using KeyInterceptor = std::function<bool(KeyCode, bool pressed)>;
    void setKeyInterceptor(KeyInterceptor interceptor) { _interceptor = std::move(interceptor); }

  private:
    // The listeners of one type in dispatch order, kept until the trees or the registrations change.
    struct OrderCache {
        bool valid = false;
        unsigned long treeVersion = 0;
        unsigned long listenersVersion = 0;
        const Node* scene = nullptr;         // the running scene it was made for
        const Node* notification = nullptr;  // and the notification node
        std::vector<EventListener*> ordered;
    };

    void add(EventListener* listener);
    // The dispatch order of `type`, rebuilt only when a tree or the registrations changed since.
    const std::vector<EventListener*>& orderedListeners(EventListener::Type type);
    void rebuildOrder(EventListener::Type type, OrderCache& cache);
    // A copy of `listeners`, each retained, for one dispatch at the current depth; see releaseSnapshot.
    const std::vector<EventListener*>& takeSnapshot(const std::vector<EventListener*>& listeners);
    void releaseSnapshot();
    // One finger: its Touch (retained) and whether it is down. Kept after it lifts, for its next press.
    struct Finger {
        Touch* touch = nullptr;
        bool down = false;
    };
    // The finger with `touchId`, made on its first press; null for a move or end of a finger never down.
    Finger* fingerFor(int touchId, TouchPhase phase);
    void dispatchTouchTo(const std::vector<EventListener*>& listeners, Touch* touch, TouchPhase phase);
    void purgeRemoved();

    OrderCache _orders[3];  // by EventListener::Type
    unsigned long _listenersVersion = 0;
    // Reused buffers, so that a dispatch allocates nothing once they have grown.
    std::deque<std::vector<EventListener*>>
        _snapshots;                           // one per dispatch depth; a deque keeps them in place
    std::vector<std::vector<int>> _drawKeys;  // rebuildOrder's, one per scene-graph listener
    std::vector<std::pair<size_t, EventListener*>> _sceneGraph;
    std::vector<EventListener*> _fixedAfter;
    std::vector<QueuedInput> _dispatchingQueue;
    bool _drainingQueue = false;

    std::vector<EventListener*> _listeners;  // retained
    std::vector<QueuedInput> _queue;
    InputObserver _observer;
    KeyInterceptor _interceptor;
    InputMode _mode = InputMode::POINTER;
    Vec2 _sticks[STICK_COUNT];
    std::vector<Finger> _fingers;  // in order of each finger's first press
    Vec2 _pointer;                 // design units
    int _dispatching = 0;
    unsigned long _nextOrder = 0;
};

}  // namespace vh
