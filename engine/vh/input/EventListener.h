#pragma once

#include "vh/base/Ref.h"

namespace vh {

class Node;

// Base of all listeners. A listener belongs to at most one dispatcher registration: either to a node
// (scene-graph priority: asked in reverse draw order, skipped while the node or an ancestor is invisible
// or the node is not running) or to a fixed priority (negative: before the scene graph, positive: after).
class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE };

    Type getType() const { return _type; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node of a scene-graph listener (plain link), or null.
    Node* getAssociatedNode() const { return _node; }
    // True once removed from the dispatcher (it is then never called again).
    bool isRemoved() const { return _removed; }

  protected:
    explicit EventListener(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _removed = false;
    Node* _node = nullptr;  // plain link; the node removes its listeners when it is destroyed
    int _fixedPriority = 0;
    unsigned long _order = 0;  // registration order, ties between fixed priorities
};

}  // namespace vh
