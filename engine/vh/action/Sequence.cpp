/*
 * Plays two parts back to back on one 0..1 clock, and nests pairs for longer runs: a, b, c becomes
 * ((a, b), c). `update` picks the part whose share holds t, rescales t to that part's own 0..1,
 * and ends the first part before the second starts. `_current` carries the progress from one
 * update to the next, so `startWithTarget` has to come before the first update.
 */
#include "vh/action/Sequence.h"

#include "vh/action/DelayTime.h"

namespace vh {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || !actions[0]) {
        return nullptr;
    }
    // A pair needs two parts, so a lone action is joined with a zero-length delay, which leaves
    // its duration unchanged.
    if (actions.size() == 1 || !actions[1]) {
        return createWithTwoActions(actions[0], DelayTime::create(0.0f));
    }
    Sequence* chain = createWithTwoActions(actions[0], actions[1]);
    for (std::size_t i = 2; i < actions.size() && actions[i]; ++i) {
        chain = createWithTwoActions(chain, actions[i]);
    }
    return chain;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) {
        return nullptr;
    }
    auto* sequence = new Sequence();
    const float total = first->getDuration() + second->getDuration();
    sequence->initWithDuration(total);
    // Parts of 1 s and 3 s give 0.25. When both are instant the share is 0, so t = 0 already
    // selects the second part and `update` runs the first on the way.
    sequence->_split = total > 0.0f ? first->getDuration() / total : 0.0f;
    sequence->_parts[0] = first;
    sequence->_parts[1] = second;
    first->retain();
    second->retain();
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    _parts[0]->release();
    _parts[1]->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = -1;
}

void Sequence::stop() {
    if (_current >= 0 && _parts[_current]->getTarget()) {
        _parts[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = _target;
    const int part = t < _split ? 0 : 1;
    float partT;
    if (part == 0) {
        partT = _split > 0.0f ? t / _split : 1.0f;
    } else {
        // With parts of 1 s and 3 s, t = 0.5 gives (0.5 - 0.25) / 0.75, a third of the second
        // part. A share of 1 leaves nothing to divide by, so an instant second part goes straight
        // to its end.
        partT = _split < 1.0f ? (t - _split) / (1.0f - _split) : 1.0f;
    }
    if (part == 1 && _current != 1) {
        // Finish the first part, even when a long frame skipped it entirely.
        if (_current == -1) {
            _parts[0]->startWithTarget(target);
            _current = 0;
        }
        _parts[0]->update(1.0f);
        _parts[0]->stop();
        if (!_target) {
            return;  // the first part's end stopped this sequence
        }
    }
    if (part == _current && _parts[part]->isDone()) {
        return;
    }
    if (part != _current) {
        _parts[part]->startWithTarget(target);
    }
    _current = part;
    _parts[part]->update(partT);
}

}  // namespace vh
