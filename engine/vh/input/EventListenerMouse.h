#pragma once

#include <functional>

#include "vh/base/Types.h"
#include "vh/input/EventListener.h"

namespace vh {

class Event;

// Pointer listener: hears every move of the pointer (the mouse, with its button up or down), in design
// units, in priority order until one stops it. Presses of the button arrive as touches, not here.
class EventListenerMouse : public EventListener {
  public:
    // An enabled listener with no callback; auto-released.
    static EventListenerMouse* create();

    std::function<void(const Vec2&, Event*)> onMouseMoved;

  private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

}  // namespace vh
