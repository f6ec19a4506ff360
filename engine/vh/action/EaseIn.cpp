/*
 * Bends the progress of a wrapped interval action by raising it to a power.
 */
#include "vh/action/EaseIn.h"

#include <cmath>

namespace vh {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (rate <= 0.0f) {
        return nullptr;
    }
    auto* ease = new EaseIn();
    if (!ease->initWithAction(action, rate)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

float EaseIn::ease(float t) const {
    // At rate 2, t = 0.5 gives 0.25, while 0 and 1 stay as they are.
    return std::pow(t, _rate);
}

}  // namespace vh
