/*
 * Clears the target's visibility when the action executes, and does nothing without a target.
 */
#include "vh/action/Hide.h"

#include "vh/scene/Node.h"

namespace vh {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() {
    if (_target) {
        _target->setVisible(false);
    }
}

}  // namespace vh
