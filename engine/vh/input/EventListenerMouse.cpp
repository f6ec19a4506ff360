/*
 * Makes the mouse listener, already autoreleased when it is returned.
 */
#include "vh/input/EventListenerMouse.h"

namespace vh {

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

}  // namespace vh
