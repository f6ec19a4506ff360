/*
 * Sets up the inherited opacity fade with 0 as its end value.
 */
#include "vh/action/FadeOut.h"

namespace vh {

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    action->initWithOpacity(seconds, 0);
    action->autorelease();
    return action;
}

}  // namespace vh
