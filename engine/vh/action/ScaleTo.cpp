/*
 * Interpolates the x and y scales separately, from the values read at start to fixed ends.
 */
#include "vh/action/ScaleTo.h"

#include "vh/scene/Node.h"

namespace vh {

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(seconds);
    action->_endX = scaleX;
    action->_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) {
        // With x going from 1 to 3 and y from 2 to 1, t = 0.5 gives 2 and 1.5, so the proportions
        // can change on the way.
        _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
    }
}

}  // namespace vh
