/*
 * Interpolates between the position read at start and an end that can be changed.
 */
#include "vh/action/MoveTo.h"

#include "vh/scene/Node.h"

namespace vh {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(seconds);
    action->_end = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target) {
        // The end is read at every update, so changing it during a move takes effect at the next
        // one, measured from the same start.
        _target->setPosition(_start + (_end - _start) * t);
    }
}

}  // namespace vh
