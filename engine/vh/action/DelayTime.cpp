/*
 * Lets the time of an interval pass with an empty update, so the target keeps its state.
 */
#include "vh/action/DelayTime.h"

namespace vh {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

void DelayTime::update(float /*t*/) {}

}  // namespace vh
