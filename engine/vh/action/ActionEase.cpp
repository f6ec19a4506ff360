/*
 * Drives a retained inner action by progress alone: the outer action keeps the clock, and the
 * inner one is started, updated and stopped but not stepped.
 */
#include "vh/action/ActionEase.h"

namespace vh {

bool ActionEase::initWithAction(ActionInterval* action, float rate) {
    if (!action) {
        return false;
    }
    initWithDuration(action->getDuration());
    _inner = action;
    _inner->retain();
    _rate = rate;
    return true;
}

ActionEase::~ActionEase() {
    if (_inner) {
        _inner->release();
    }
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action that is already unbound is not stopped a second time.
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    _inner->update(ease(t));
}

}  // namespace vh
