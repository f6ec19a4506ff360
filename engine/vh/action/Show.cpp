/*
 * An instant action that turns the target's visibility on, and does nothing without a target.
 */
#include "vh/action/Show.h"

#include "vh/scene/Node.h"

namespace vh {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() {
    if (_target) {
        _target->setVisible(true);
    }
}

}  // namespace vh
