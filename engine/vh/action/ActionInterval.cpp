#include "vh/action/ActionInterval.h"

#include <algorithm>

namespace vh {

namespace {

// Seconds. Float sums of frame times land a hair short of the exact total (six steps of 1/6 s give
// 0.99999994 s); an action this close to its end counts as ended.
constexpr float kEndTolerance = 1e-5f;

}  // namespace

void ActionInterval::initWithDuration(float seconds) {
    _duration = std::max(0.0f, seconds);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

bool ActionInterval::isDone() const {
    return !_firstTick && _elapsed + kEndTolerance >= _duration;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
    } else {
        _elapsed += dt;
    }
    const bool ended = _elapsed + kEndTolerance >= _duration;
    update(ended ? 1.0f : std::clamp(_elapsed / _duration, 0.0f, 1.0f));
}

}  // namespace vh
