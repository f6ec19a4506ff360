/*
 * Splits one progress value over several rounds of an inner action, which is started and stopped
 * anew for each. The count of finished rounds is cleared at start and carried from one update to
 * the next.
 */
#include "vh/action/Repeat.h"

#include <algorithm>
#include <cmath>

namespace vh {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->initWithDuration(action->getDuration() * times);
    repeat->_inner = action;
    repeat->_times = times;
    action->retain();
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished = 0;
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    // The inner action may have been stopped already at the end of a round.
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float rounds = t * _times;
    const auto reached = std::min(static_cast<unsigned int>(std::floor(rounds)), _times);
    // One large step can end several rounds, and each is completed in turn: with 3 rounds, going
    // from t = 0.2 to 0.9 finishes two and leaves the third at 0.7.
    while (_finished < reached) {
        _inner->update(1.0f);
        _inner->stop();
        ++_finished;
        if (!_target) {
            return;  // the round's end stopped this repeat
        }
        if (_finished < _times) {
            _inner->startWithTarget(_target);
        }
    }
    if (_finished < _times) {
        _inner->update(rounds - _finished);
    }
}

}  // namespace vh
