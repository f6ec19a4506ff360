/*
 * Adds a growing share of a fixed offset to the position read at start.
 */
#include "vh/action/MoveBy.h"

#include "vh/scene/Node.h"

namespace vh {

MoveBy* MoveBy::create(float seconds, const Vec2& offset) {
    auto* action = new MoveBy();
    action->initWithDuration(seconds);
    action->_offset = offset;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target) {
        // Worked out from the start, not the last position, so rounding errors do not build up and
        // position changes made meanwhile are overwritten.
        _target->setPosition(_start + _offset * t);
    }
}

}  // namespace vh
