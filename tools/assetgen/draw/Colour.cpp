/*
 * Blends each channel linearly without clamping; lighter(0.25) turns a channel of 0.6 into 0.7.
 */
#include "draw/Colour.h"

Colour Colour::lighter(double amount) const {
    return mix(Colour{1, 1, 1}, amount);
}

Colour Colour::darker(double amount) const {
    return mix(Colour{0, 0, 0}, amount);
}

Colour Colour::mix(const Colour& other, double t) const {
    return Colour{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}
