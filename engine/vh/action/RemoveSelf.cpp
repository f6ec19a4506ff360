/*
 * Detaches the target from its parent with cleanup when the action executes, if there is a target.
 */
#include "vh/action/RemoveSelf.h"

#include "vh/scene/Node.h"

namespace vh {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    if (_target) {
        _target->removeFromParentAndCleanup(true);
    }
}

}  // namespace vh
