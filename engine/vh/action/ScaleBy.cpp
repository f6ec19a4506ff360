/*
 * Multiplies the scales read at start by factors that grow linearly from 1 to the given ones,
 * separately for x and y.
 */
#include "vh/action/ScaleBy.h"

#include "vh/scene/Node.h"

namespace vh {

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(seconds);
    action->_factorX = factorX;
    action->_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (_target) {
        // A start scale of 2 with factor 3 gives 4 at t = 0.5 and 6 at the end; a start scale of 0
        // stays 0.
        _target->setScale(_startX * (1.0f + (_factorX - 1.0f) * t), _startY * (1.0f + (_factorY - 1.0f) * t));
    }
}

}  // namespace vh
