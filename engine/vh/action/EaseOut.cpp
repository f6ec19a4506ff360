/*
 * Bends the progress of a wrapped interval action by taking a root of it.
 */
#include "vh/action/EaseOut.h"

#include <cmath>

namespace vh {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (rate <= 0.0f) {
        return nullptr;
    }
    auto* ease = new EaseOut();
    if (!ease->initWithAction(action, rate)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const {
    // At rate 2, t = 0.25 gives 0.5; create refuses a rate of 0, which would divide by zero here.
    return std::pow(t, 1.0f / _rate);
}

}  // namespace vh
