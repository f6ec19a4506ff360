/*
 * Runs `execute` once per start, from whichever `step` or `update` comes first.
 */
#include "vh/action/ActionInstant.h"

namespace vh {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    update(1.0f);
}

void ActionInstant::update(float /*t*/) {
    if (_done) {
        return;
    }
    // Set first, so an `update` made from inside `execute` returns at once.
    _done = true;
    execute();
}

}  // namespace vh
