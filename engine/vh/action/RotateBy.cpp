/*
 * Adds a growing share of a fixed turn to the angle read at start.
 */
#include "vh/action/RotateBy.h"

#include "vh/scene/Node.h"

namespace vh {

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(seconds);
    action->_turn = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) {
        // The turn is not folded, so 720 makes two full turns; from 90, it reaches 270 at t =
        // 0.25.
        _target->setRotation(_start + _turn * t);
    }
}

}  // namespace vh
