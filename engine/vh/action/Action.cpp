/*
 * Keeps the target link, which is set only between start and stop.
 */
#include "vh/action/Action.h"

namespace vh {

void Action::startWithTarget(Node* target) {
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

}  // namespace vh
