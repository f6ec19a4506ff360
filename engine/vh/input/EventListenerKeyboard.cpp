/*
 * Makes the keyboard listener, autoreleased, so a caller keeping it must retain it.
 */
#include "vh/input/EventListenerKeyboard.h"

namespace vh {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace vh
