#include "vh/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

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

constexpr int kSingleTouchId = 0;

// Numbers every visible node of the tree in draw order (later = drawn on top).
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    if (!node->isVisible()) {
        return;
    }
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], order, next);
    }
}

// Holds a reference to each listener of a dispatch so removals during callbacks cannot delete them.
class RetainedListeners {
  public:
    explicit RetainedListeners(std::vector<EventListener*> listeners) : _listeners(std::move(listeners)) {
        for (EventListener* listener : _listeners) {
            listener->retain();
        }
    }
    ~RetainedListeners() {
        for (EventListener* listener : _listeners) {
            listener->release();
        }
    }
    RetainedListeners(const RetainedListeners&) = delete;
    RetainedListeners& operator=(const RetainedListeners&) = delete;
    const std::vector<EventListener*>& get() const { return _listeners; }

  private:
    std::vector<EventListener*> _listeners;
};

// Keeps the listener's node alive while its callback runs (the callback may remove the node).
class NodeGuard {
  public:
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

bool isCallable(const EventListener* listener) {
    return !listener->isRemoved() && listener->isEnabled();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    if (_touch) {
        _touch->release();
    }
}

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
    listener->retain();
    listener->_registered = true;
    listener->_removed = false;
    listener->_order = _nextOrder++;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) {
        return;
    }
    listener->_registered = false;
    listener->_removed = true;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (EventListener* listener : _listeners) {
        if (listener->_registered && listener->_node == node) {
            listener->_registered = false;
            listener->_removed = true;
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
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                             [](const EventListener* l) { return l->_registered; }));
}

void EventDispatcher::purgeRemoved() {
    std::vector<EventListener*> removed;
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [](const EventListener* l) { return l->_registered; });
    removed.assign(keep, _listeners.end());
    _listeners.erase(keep, _listeners.end());
    for (EventListener* listener : removed) {
        listener->_node = nullptr;
        listener->release();
    }
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::unordered_map<const Node*, int> drawOrder;
    int next = 0;
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        numberInDrawOrder(director->getRunningScene(), drawOrder, next);
    }
    if (director->getNotificationNode()) {
        numberInDrawOrder(director->getNotificationNode(), drawOrder, next);
    }

    std::vector<EventListener*> before;
    std::vector<std::pair<int, EventListener*>> sceneGraph;
    std::vector<EventListener*> after;
    for (EventListener* listener : _listeners) {
        if (!listener->_registered || listener->getType() != type) {
            continue;
        }
        if (listener->_node) {
            auto found = drawOrder.find(listener->_node);
            // Only visible nodes of the shown tree are numbered; the rest are not asked.
            if (found != drawOrder.end() && listener->_node->isRunning()) {
                sceneGraph.emplace_back(found->second, listener);
            }
        } else if (listener->_fixedPriority < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->_fixedPriority != r->_fixedPriority ? l->_fixedPriority < r->_fixedPriority
                                                      : l->_order < r->_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    std::sort(sceneGraph.begin(), sceneGraph.end(), [](const auto& l, const auto& r) {
        return l.first != r.first ? l.first > r.first : l.second->_order < r.second->_order;
    });

    std::vector<EventListener*> ordered = std::move(before);
    for (const auto& entry : sceneGraph) {
        ordered.push_back(entry.second);
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& design) {
    if (phase == TouchPhase::BEGAN) {
        if (_touch) {
            _touch->release();
        }
        _touch = Touch::create(kSingleTouchId);
        _touch->retain();
        _touch->begin(design);
    } else {
        if (!_touch) {
            return;  // a move or end without a touch down
        }
        _touch->moveTo(design);
    }
    ++_dispatching;
    {
        RetainedListeners listeners(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
        dispatchTouchTo(listeners.get(), phase);
    }
    --_dispatching;
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) {
        for (EventListener* listener : _listeners) {
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(listener)->unclaim(kSingleTouchId);
            }
        }
        _touch->release();
        _touch = nullptr;
    }
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::dispatchTouchTo(const std::vector<EventListener*>& listeners, TouchPhase phase) {
    Touch* touch = _touch;
    touch->retain();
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
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) {
            break;
        }
    }
    touch->release();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    ++_dispatching;
    {
        RetainedListeners listeners(orderedListeners(EventListener::Type::KEYBOARD));
        Event event(Event::Type::KEYBOARD);
        for (EventListener* base : listeners.get()) {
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
    }
    --_dispatching;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::dispatchPointer(const Vec2& design) {
    _pointer = design;
    ++_dispatching;
    {
        RetainedListeners listeners(orderedListeners(EventListener::Type::MOUSE));
        Event event(Event::Type::MOUSE);
        for (EventListener* base : listeners.get()) {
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
    }
    --_dispatching;
    if (_dispatching == 0) {
        purgeRemoved();
    }
}

void EventDispatcher::queueTouch(TouchPhase phase, const Vec2& design) {
    _queue.push_back({QueuedInput::Kind::TOUCH, phase, design, KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
    _queue.push_back({QueuedInput::Kind::KEY, TouchPhase::BEGAN, Vec2::ZERO, key, pressed});
}

void EventDispatcher::queuePointer(const Vec2& design) {
    _queue.push_back({QueuedInput::Kind::POINTER, TouchPhase::MOVED, design, KeyCode::KEY_NONE, false});
}

void EventDispatcher::dispatchQueued() {
    std::vector<QueuedInput> queued;
    queued.swap(_queue);
    for (const QueuedInput& input : queued) {
        if (_observer) {
            _observer(input);
        }
        switch (input.kind) {
            case QueuedInput::Kind::TOUCH:
                dispatchTouch(input.phase, input.location);
                break;
            case QueuedInput::Kind::KEY:
                dispatchKey(input.key, input.pressed);
                break;
            case QueuedInput::Kind::POINTER:
                dispatchPointer(input.location);
                break;
        }
    }
}

void EventDispatcher::queueInput(const QueuedInput& input) {
    _queue.push_back(input);
}

}  // namespace vh
