/*
 * Interpolates the opacity linearly between the value read at each start and a fixed end, so a
 * second run begins from the opacity at that time.
 */
#include "vh/action/FadeTo.h"

#include <cmath>

#include "vh/scene/Node.h"

namespace vh {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithOpacity(seconds, opacity);
    action->autorelease();
    return action;
}

void FadeTo::initWithOpacity(float seconds, uint8_t opacity) {
    initWithDuration(seconds);
    _end = opacity;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) {
        const float opacity = _start + (static_cast<float>(_end) - _start) * t;
        // Rounded because the cast alone cuts the fraction: from 0 to 255, t = 0.5 gives 127.5 and
        // so 128.
        _target->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
    }
}

}  // namespace vh
