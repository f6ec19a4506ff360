/*
 * Works out the signed turn once at start, then adds a growing share of it to the starting angle.
 */
#include "vh/action/RotateTo.h"

#include <cmath>

#include "vh/scene/Node.h"

namespace vh {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(seconds);
    action->_end = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    _turn = std::fmod(_end - _start, 360.0f);
    // From 350 to 10 the difference of -340 becomes 20, so the turn ends at 370, which looks the
    // same as 10.
    if (_turn > 180.0f) {
        _turn -= 360.0f;
    } else if (_turn < -180.0f) {
        _turn += 360.0f;
    }
}

void RotateTo::update(float t) {
    if (_target) {
        _target->setRotation(_start + _turn * t);
    }
}

}  // namespace vh
