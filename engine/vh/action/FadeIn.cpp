/*
 * Sets up the inherited opacity fade with 255 as its end.
 */
#include "vh/action/FadeIn.h"

namespace vh {

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    action->initWithOpacity(seconds, 255);
    action->autorelease();
    return action;
}

}  // namespace vh
