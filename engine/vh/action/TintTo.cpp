/*
 * Blends the target's colour linearly, channel by channel, towards a fixed end colour.
 */
#include "vh/action/TintTo.h"

#include <cmath>

#include "vh/scene/Node.h"

namespace vh {

namespace {

// From 200 to 100 at t = 0.25 gives 175. With t in 0..1 the result stays between the two ends and
// so fits a byte.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

}  // namespace

TintTo* TintTo::create(float seconds, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(seconds);
    action->_end = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float seconds, uint8_t red, uint8_t green, uint8_t blue) {
    return create(seconds, Color3B(red, green, blue));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start, so a rerun blends from the colour the target has by then.
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (_target) {
        _target->setColor(
            Color3B(mix(_start.r, _end.r, t), mix(_start.g, _end.g, t), mix(_start.b, _end.b, t)));
    }
}

}  // namespace vh
