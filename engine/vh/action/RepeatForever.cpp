#include "vh/action/RepeatForever.h"

#include "vh/action/ActionInterval.h"

namespace vh {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->_inner = action;
    action->retain();
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    while (_target && _inner->isDone()) {
        const float overshoot = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0.0f) {
            break;  // a zero-length round runs once per frame, at the next step
        }
        // The next round starts now (t = 0) and gets the time left over, which may finish it too.
        _inner->step(0.0f);
        if (overshoot <= 0.0f) {
            break;
        }
        _inner->step(overshoot);
    }
}

void RepeatForever::update(float t) {
    _inner->update(t);
}

}  // namespace vh
