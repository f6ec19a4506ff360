#pragma once

#include <functional>

#include "vh/input/EventListener.h"
#include "vh/input/KeyCode.h"

namespace vh {

class Event;

// Key listener: every enabled keyboard listener hears each key, in priority order, until one stops it.
class EventListenerKeyboard : public EventListener {
  public:
    // An enabled listener with no callbacks; auto-released.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace vh
