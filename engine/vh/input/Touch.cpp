/*
 * Keeps one touch's start, previous and latest locations; begin makes all three equal, so its
 * delta starts at zero.
 */
#include "vh/input/Touch.h"

namespace vh {

Touch* Touch::create(int id) {
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::begin(const Vec2& location) {
    _start = _previous = _location = location;
}

void Touch::moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
}

}  // namespace vh
