/*
 * Delivers touch, key and pointer input to registered listeners, front to back, and keeps stick
 * positions for polling. Input usually enters through a queue call and waits until dispatchQueued
 * passes it on in order. Each dispatch takes a cached listener order, rebuilt when the listeners
 * or the node tree changed, copies it into a snapshot and walks the copy, so callbacks may add or
 * remove listeners and start further dispatches. The counter `_dispatching` holds the nesting
 * depth: it picks the snapshot buffer and holds back the purge of removed listeners until the
 * outermost dispatch ends.
 */
#include "vh/input/EventDispatcher.h"

#include <algorithm>
#include <deque>

#include "vh/base/Log.h"
#include "vh/input/Event.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/input/EventListenerMouse.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/scene/Director.h"
#include "vh/scene/Node.h"
#include "vh/scene/Scene.h"

namespace vh {

namespace {

// The place of `node` in draw order as a key that compares like the draw order: from the root down, for
// each node on the way the sorted index of the next one (2i + 2), and last, for `node` itself, where it
// draws among its children (2k + 1, after its k children of negative z). The root is 0 for the running
// scene and 1 for the notification node. False when the node is not drawn: it or a node above it is
// invisible, or it is in neither tree.
bool drawKey(Node* node, const Node* scene, const Node* notification, std::vector<int>& key) {
    // The caller hands in a used buffer. After a false return it holds a partial key, so the
    // result must be checked before the key is read.
    key.clear();
    node->sortAllChildren();
    const std::vector<Node*>& own = node->getChildren();
    int below = 0;
    while (below < static_cast<int>(own.size()) && own[static_cast<size_t>(below)]->getLocalZOrder() < 0) {
        ++below;
    }
    // Odd for the node itself, even for its children, so the two cannot tie. With one child of
    // negative z the node gets 3, between that child's 2 and the next child's 4.
    key.push_back(2 * below + 1);
    Node* at = node;
    // Ends with `at` on the topmost node, whose visibility the loop has not checked; the test
    // after it does that.
    for (; at->getParent(); at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
        Node* parent = at->getParent();
        parent->sortAllChildren();
        const std::vector<Node*>& siblings = parent->getChildren();
        const auto index = std::find(siblings.begin(), siblings.end(), at) - siblings.begin();
        // Example: a childless node that is the scene's second child (index 1) collects 1, 4, 0,
        // reversed to {0, 4, 1}. A scene without negative children is {0, 1}, which compares
        // lower, as the scene draws first.
        key.push_back(2 * static_cast<int>(index) + 2);
    }
    if (!at->isVisible() || (at != scene && at != notification)) {
        return false;
    }
    key.push_back(at == scene ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return true;
}

// Keeps the listener's node alive while its callback runs (the callback may remove the node).
class NodeGuard {
  public:
    // Null is accepted, since fixed-priority listeners have no node.
    explicit NodeGuard(Node* node) : _node(node) {
        if (_node) {
            _node->retain();
        }
    }
    ~NodeGuard() {
        if (_node) {
            _node->release();
        }
    }
    NodeGuard(const NodeGuard&) = delete;
    NodeGuard& operator=(const NodeGuard&) = delete;

  private:
    Node* _node;  // retained for the guard's lifetime
};

// Asked again just before each callback, because an earlier callback of the same dispatch may have
// removed or disabled a listener that is still in the snapshot. The enabled flag plays no part in
// the cached order, so switching it needs no rebuild.
bool isCallable(const EventListener* listener) {
    return !listener->isRemoved() && listener->isEnabled();
}

}  // namespace

// Gives back the references still held: those on the listeners through the purge, and the one each
// finger entry has on its touch.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (Finger& finger : _fingers) {
        finger.touch->release();
    }
}

// Ties the listener's turn to where `node` is drawn. A null argument or an already registered
// listener is logged and changes nothing. The node is not retained here.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logError("EVENT: scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->_registered) {
        logError("EVENT: listener is already registered");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    add(listener);
}

// Negative priorities run before the scene-graph listeners, positive ones after them. Zero is
// refused because it would belong to neither side.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        logError("EVENT: fixed-priority listener needs a listener and a non-zero priority");
        return;
    }
    if (listener->_registered) {
        logError("EVENT: listener is already registered");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    add(listener);
}

void EventDispatcher::add(EventListener* listener) {
    // This is the list's own reference; purgeRemoved releases it.
    listener->retain();
    listener->_registered = true;
    listener->_removed = false;
    // The growing number settles ties between equal priorities, or between listeners of one node,
    // in favour of the one added first.
    listener->_order = _nextOrder++;
    _listeners.push_back(listener);
    ++_listenersVersion;
}

// Removal has two steps: the flags silence the listener at once, while taking it off the list and
// releasing it waits until no dispatch runs. An unregistered or null listener is ignored, so a
// second call does nothing.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) {
        return;
    }
    listener->_registered = false;
    listener->_removed = true;
    ++_listenersVersion;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Entries are flagged and not erased here, which keeps the iteration valid; the purge follows
    // after the loop.
    for (EventListener* listener : _listeners) {
        if (listener->_registered && listener->_node == node) {
            listener->_registered = false;
            listener->_removed = true;
            ++_listenersVersion;
        }
    }
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : _listeners) {
        listener->_registered = false;
        listener->_removed = true;
    }
    ++_listenersVersion;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

// Listeners flagged as removed but not yet purged are left out, so the count drops at once even
// during a dispatch.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                             [](const EventListener* l) { return l->_registered; }));
}

// Call it with no dispatch running: it shrinks the list and clears the node links that running
// callbacks may still use.
void EventDispatcher::purgeRemoved() {
    const auto registered = [](const EventListener* l) { return l->_registered; };
    if (std::all_of(_listeners.begin(), _listeners.end(), registered)) {
        return;  // the usual case after a dispatch: nothing to move, no buffer to take
    }
    std::vector<EventListener*> removed;
    // A partition keeps the unregistered pointers intact behind `keep`, so they can still be
    // released; the kept listeners stay in their relative order.
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(), registered);
    removed.assign(keep, _listeners.end());
    _listeners.erase(keep, _listeners.end());
    ++_listenersVersion;
    // Releases come last, when the list is already consistent, because a release can delete the
    // listener and run its destructor.
    for (EventListener* listener : removed) {
        listener->_node = nullptr;
        listener->release();
    }
}

// Each listener type has its own cache, reused while tree version, listener version, running scene
// and notification node all match. The result refers to the cache itself, which a nested dispatch
// may rebuild, so callers copy it through takeSnapshot.
const std::vector<EventListener*>& EventDispatcher::orderedListeners(EventListener::Type type) {
    OrderCache& cache = _orders[static_cast<int>(type)];
    Director* director = Director::getInstance();
    if (!cache.valid || cache.treeVersion != Node::getTreeVersion() ||
        cache.listenersVersion != _listenersVersion || cache.scene != director->getRunningScene() ||
        cache.notification != director->getNotificationNode()) {
        rebuildOrder(type, cache);
    }
    return cache.ordered;
}

// Builds the calling order in three blocks: negative priorities, then nodes from front to back,
// then positive priorities. The scratch members keep their storage between rebuilds.
void EventDispatcher::rebuildOrder(EventListener::Type type, OrderCache& cache) {
    Director* director = Director::getInstance();
    const Node* scene = director->getRunningScene();
    const Node* notification = director->getNotificationNode();
    cache.ordered.clear();
    _sceneGraph.clear();
    _fixedAfter.clear();
    for (EventListener* listener : _listeners) {
        if (!listener->_registered || listener->getType() != type) {
            continue;
        }
        if (listener->_node) {
            // Only drawn nodes of the shown trees are asked.
            if (!listener->_node->isRunning()) {
                continue;
            }
            // The key buffers grow but are not shrunk, so their inner storage is reused. Slot n
            // belongs to the listener stored with index n; if drawKey fails, nothing is stored and
            // the next listener overwrites the slot.
            if (_drawKeys.size() <= _sceneGraph.size()) {
                _drawKeys.resize(_sceneGraph.size() + 1);
            }
            if (drawKey(listener->_node, scene, notification, _drawKeys[_sceneGraph.size()])) {
                _sceneGraph.emplace_back(_sceneGraph.size(), listener);
            }
        } else if (listener->_fixedPriority < 0) {
            cache.ordered.push_back(listener);
        } else {
            _fixedAfter.push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->_fixedPriority != r->_fixedPriority ? l->_fixedPriority < r->_fixedPriority
                                                      : l->_order < r->_order;
    };
    std::sort(cache.ordered.begin(), cache.ordered.end(), byPriority);
    std::sort(_fixedAfter.begin(), _fixedAfter.end(), byPriority);
    // Drawn on top first; several listeners of one node in the order they were added.
    std::sort(_sceneGraph.begin(), _sceneGraph.end(), [this](const auto& l, const auto& r) {
        // Keys are looked up by stored index, so sorting moves the small pairs and leaves the keys
        // in place. The larger key goes first: {0, 6, 1} is asked before {0, 2, 1}, and keys under
        // the notification node, starting with 1, come before those of the scene.
        const std::vector<int>& left = _drawKeys[l.first];
        const std::vector<int>& right = _drawKeys[r.first];
        return left != right ? right < left : l.second->_order < r.second->_order;
    });
    for (const auto& entry : _sceneGraph) {
        cache.ordered.push_back(entry.second);
    }
    cache.ordered.insert(cache.ordered.end(), _fixedAfter.begin(), _fixedAfter.end());
    cache.valid = true;
    // Read after the keys: working them out may sort children, which is no change of draw order.
    cache.treeVersion = Node::getTreeVersion();
    cache.listenersVersion = _listenersVersion;
    cache.scene = scene;
    cache.notification = notification;
}

const std::vector<EventListener*>& EventDispatcher::takeSnapshot(
    const std::vector<EventListener*>& listeners) {
    // Called with _dispatching already counting this dispatch: depth 1 uses the first buffer.
    const auto depth = static_cast<size_t>(_dispatching);
    if (_snapshots.size() < depth) {
        _snapshots.resize(depth);
    }
    std::vector<EventListener*>& snapshot = _snapshots[depth - 1];
    snapshot.assign(listeners.begin(), listeners.end());
    // A reference to each, so removals during callbacks cannot delete them.
    for (EventListener* listener : snapshot) {
        listener->retain();
    }
    return snapshot;
}

// Must run before `_dispatching` is lowered, because the depth selects the buffer. Releasing here
// may delete listeners that were dropped during the dispatch.
void EventDispatcher::releaseSnapshot() {
    std::vector<EventListener*>& snapshot = _snapshots[static_cast<size_t>(_dispatching) - 1];
    for (EventListener* listener : snapshot) {
        listener->release();
    }
    snapshot.clear();
}

bool EventDispatcher::isTouchDown() const {
    return std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& finger) { return finger.down; });
}

// A press gets an entry in any case, new or reused; other phases get one only while that finger is
// down, else null. Entries stay after the finger lifts, so the list grows with the number of
// distinct ids, not of presses. The pointer holds until the list grows.
EventDispatcher::Finger* EventDispatcher::fingerFor(int touchId, TouchPhase phase) {
    auto found = std::find_if(_fingers.begin(), _fingers.end(),
                              [touchId](const Finger& finger) { return finger.touch->getId() == touchId; });
    if (phase != TouchPhase::BEGAN) {
        return found != _fingers.end() && found->down ? &*found : nullptr;
    }
    if (found == _fingers.end()) {
        Finger finger;
        finger.touch = Touch::create(touchId);
        // The entry's own reference keeps the touch beyond the drain of the autorelease pool.
        finger.touch->retain();
        _fingers.push_back(finger);
        return &_fingers.back();
    }
    // The finger's last touch is started again when no one else holds it; otherwise a holder would see
    // it jump, so a new one is made.
    if (found->touch->getReferenceCount() > 1) {
        assignRetained(found->touch, Touch::create(touchId));
    }
    return &*found;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& design, int touchId) {
    Finger* finger = fingerFor(touchId, phase);
    if (!finger) {
        return;  // a move or end without a touch down
    }
    Touch* touch = finger->touch;
    // Keeps the touch alive through the callbacks, and lifts its count above 1, so a callback that
    // presses the same finger again gets a new touch instead of restarting this one.
    touch->retain();
    if (phase == TouchPhase::BEGAN) {
        touch->begin(design);
        // Set before the callbacks, so isTouchDown already answers true inside them. On an end or
        // cancel it stays true until the callbacks have run.
        finger->down = true;
    } else {
        touch->moveTo(design);
    }
    // Raised before the snapshot is taken, since the buffer index is the depth minus one.
    ++_dispatching;
    dispatchTouchTo(takeSnapshot(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)), touch, phase);
    releaseSnapshot();
    --_dispatching;
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) {
        // Covers every touch listener, including those the walk did not reach because it was
        // stopped or they were disabled; a claim left behind would give them the moves of the next
        // press with this id.
        for (EventListener* listener : _listeners) {
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(listener)->unclaim(touchId);
            }
        }
        // Looked up again: a callback may have pressed another finger, which can move the list.
        fingerFor(touchId, TouchPhase::MOVED)->down = false;
    }
    touch->release();
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

// A press is offered down the order, and each listener whose onTouchBegan returns true claims the
// touch. Moves, ends and cancels go only to claimers. If the front listener claims and swallows,
// those behind it see neither the press nor anything later of that touch.
void EventDispatcher::dispatchTouchTo(const std::vector<EventListener*>& listeners, Touch* touch,
                                      TouchPhase phase) {
    Event event(Event::Type::TOUCH);
    for (EventListener* base : listeners) {
        if (!isCallable(base)) {
            continue;
        }
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        bool claimedBefore = listener->hasClaimed(touch->getId());
        if (phase != TouchPhase::BEGAN && !claimedBefore) {
            continue;
        }
        event.setCurrentTarget(listener->getAssociatedNode());
        NodeGuard guard(listener->getAssociatedNode());
        bool claimed = claimedBefore;
        switch (phase) {
            case TouchPhase::BEGAN:
                // Without an onTouchBegan callback there is no claim, so the listener's other
                // touch callbacks stay silent for this finger.
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
                if (claimed) {
                    listener->claim(touch->getId());
                }
                break;
            case TouchPhase::MOVED:
                if (listener->onTouchMoved) {
                    listener->onTouchMoved(touch, &event);
                }
                break;
            case TouchPhase::ENDED:
                if (listener->onTouchEnded) {
                    listener->onTouchEnded(touch, &event);
                }
                break;
            case TouchPhase::CANCELLED:
                if (listener->onTouchCancelled) {
                    listener->onTouchCancelled(touch, &event);
                }
                break;
        }
        // In later phases `claimed` is true for whoever gets here, so a swallowing listener ends
        // the walk then too. Stopping the event ends it even without a claim.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // The interceptor goes first; when it returns true the key reaches no listener.
    if (_interceptor && _interceptor(key, pressed)) {
        return;
    }
    ++_dispatching;
    {
        const std::vector<EventListener*>& listeners =
            takeSnapshot(orderedListeners(EventListener::Type::KEYBOARD));
        Event event(Event::Type::KEYBOARD);
        for (EventListener* base : listeners) {
            if (!isCallable(base)) {
                continue;
            }
            auto* listener = static_cast<EventListenerKeyboard*>(base);
            event.setCurrentTarget(listener->getAssociatedNode());
            NodeGuard guard(listener->getAssociatedNode());
            const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
            if (callback) {
                callback(key, &event);
            }
            if (event.isStopped()) {
                break;
            }
        }
        releaseSnapshot();
    }
    --_dispatching;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::dispatchPointer(const Vec2& design) {
    // Stored before the callbacks run, so they already find the new position.
    _pointer = design;
    ++_dispatching;
    {
        const std::vector<EventListener*>& listeners =
            takeSnapshot(orderedListeners(EventListener::Type::MOUSE));
        Event event(Event::Type::MOUSE);
        for (EventListener* base : listeners) {
            if (!isCallable(base)) {
                continue;
            }
            auto* listener = static_cast<EventListenerMouse*>(base);
            event.setCurrentTarget(listener->getAssociatedNode());
            NodeGuard guard(listener->getAssociatedNode());
            if (listener->onMouseMoved) {
                listener->onMouseMoved(design, &event);
            }
            if (event.isStopped()) {
                break;
            }
        }
        releaseSnapshot();
    }
    --_dispatching;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::queueTouch(TouchPhase phase, const Vec2& design, int touchId) {
    QueuedInput input;
    input.kind = QueuedInput::Kind::TOUCH;
    input.phase = phase;
    input.location = design;
    input.touchId = touchId;
    _queue.push_back(input);
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
    // Phase and location are fillers here; the dispatch of a key reads just the key and its
    // pressed state.
    _queue.push_back({QueuedInput::Kind::KEY, TouchPhase::BEGAN, Vec2::ZERO, key, pressed});
}

void EventDispatcher::queuePointer(const Vec2& design) {
    _queue.push_back({QueuedInput::Kind::POINTER, TouchPhase::MOVED, design, KeyCode::KEY_NONE, false});
}

// The value travels in the location field. The index is not checked here; dispatchQueued drops one
// that is out of range.
void EventDispatcher::queueStick(int stick, const Vec2& value) {
    QueuedInput input;
    input.kind = QueuedInput::Kind::STICK;
    input.stick = stick;
    input.location = value;
    _queue.push_back(input);
}

// Sticks have no listeners: the last dispatched value is kept for polling, and an index outside
// the range reads as centred.
Vec2 EventDispatcher::getStick(int stick) const {
    return stick >= 0 && stick < STICK_COUNT ? _sticks[stick] : Vec2::ZERO;
}

void EventDispatcher::dispatchQueued() {
    // Input queued by a callback waits for the next call. The outermost call drains into a buffer that
    // keeps its room between frames; a nested call (from a callback) takes one of its own.
    std::vector<QueuedInput> nested;
    const bool outermost = !_drainingQueue;
    std::vector<QueuedInput>& queued = outermost ? _dispatchingQueue : nested;
    // Leaves `_queue` empty for new input. If a callback of input 1 in {1, 2} queues 3 and calls
    // dispatchQueued itself, the order becomes 1, 3, 2.
    queued.swap(_queue);
    _drainingQueue = true;
    for (const QueuedInput& input : queued) {
        // Sees each input before it takes effect, even a stick index that is dropped below.
        if (_observer) {
            _observer(input);
        }
        switch (input.kind) {
            case QueuedInput::Kind::TOUCH:
                // The mode changes before the dispatch, so callbacks already read the new one.
                _mode = InputMode::POINTER;
                dispatchTouch(input.phase, input.location, input.touchId);
                break;
            case QueuedInput::Kind::KEY:
                // Other keys are delivered but leave the mode as it was.
                if (isSteeringKey(input.key)) {
                    _mode = InputMode::KEYS;
                }
                dispatchKey(input.key, input.pressed);
                break;
            case QueuedInput::Kind::POINTER:
                _mode = InputMode::POINTER;
                dispatchPointer(input.location);
                break;
            case QueuedInput::Kind::STICK:
                if (input.stick >= 0 && input.stick < STICK_COUNT) {
                    // Any value switches the mode, a return to the centre included.
                    _mode = InputMode::KEYS;
                    _sticks[input.stick] = input.location;
                }
                break;
        }
    }
    queued.clear();
    // A nested call must leave the flag set; otherwise a further nested call would take itself for
    // the outermost and swap the buffer being walked.
    if (outermost) {
        _drainingQueue = false;
    }
}

// Takes a ready-made record of any kind, unchecked, and sends it down the same path as the other
// queue calls.
void EventDispatcher::queueInput(const QueuedInput& input) {
    _queue.push_back(input);
}

}  // namespace vh
