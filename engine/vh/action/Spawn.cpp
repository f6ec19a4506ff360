/*
 * Runs two parts side by side by feeding both the same t, which works because the shorter one is
 * first padded to the length of the longer. Longer lists nest: a, b, c becomes ((a, b), c).
 * Starting, updating and stopping go to the first part before the second.
 */
#include "vh/action/Spawn.h"

#include <algorithm>

#include "vh/action/DelayTime.h"
#include "vh/action/Sequence.h"

namespace vh {

namespace {

// `action` followed by a wait, so that it lasts `seconds` in all.
FiniteTimeAction* paddedTo(FiniteTimeAction* action, float seconds) {
    if (action->getDuration() >= seconds) {
        return action;
    }
    // For `seconds` = 3, a 1 s action gets a 2 s delay, so the shared t = 0.5 means 1.5 s for both
    // parts.
    return Sequence::createWithTwoActions(action, DelayTime::create(seconds - action->getDuration()));
}

}  // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || !actions[0]) {
        return nullptr;
    }
    if (actions.size() == 1 || !actions[1]) {
        return createWithTwoActions(actions[0], DelayTime::create(0.0f));
    }
    Spawn* group = createWithTwoActions(actions[0], actions[1]);
    for (std::size_t i = 2; i < actions.size() && actions[i]; ++i) {
        group = createWithTwoActions(group, actions[i]);
    }
    return group;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) {
        return nullptr;
    }
    auto* spawn = new Spawn();
    const float longest = std::max(first->getDuration(), second->getDuration());
    spawn->initWithDuration(longest);
    spawn->_parts[0] = paddedTo(first, longest);
    spawn->_parts[1] = paddedTo(second, longest);
    // What is retained is the padded sequence where one was made; that sequence in turn retains
    // the original action.
    spawn->_parts[0]->retain();
    spawn->_parts[1]->retain();
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    _parts[0]->release();
    _parts[1]->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _parts[0]->startWithTarget(target);
    _parts[1]->startWithTarget(target);
}

void Spawn::stop() {
    _parts[0]->stop();
    _parts[1]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    _parts[0]->update(t);
    // A null target here means the first part's update stopped this spawn, so the second part gets
    // no update.
    if (_target) {
        _parts[1]->update(t);
    }
}

}  // namespace vh
