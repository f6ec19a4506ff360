#pragma once

#include <cmath>
#include <limits>

namespace vh {

// Float to int conversions for numbers read from files. A plain static_cast of a value outside the
// target's range (or of NaN) is undefined behaviour, and damaged data produces exactly those values.

// `value` rounded toward zero when it is finite and lies in [low, high]; otherwise `fallback`.
inline int toIntInRange(double value, int low, int high, int fallback) {
    if (!std::isfinite(value) || value < static_cast<double>(low) || value > static_cast<double>(high)) {
        return fallback;
    }
    return static_cast<int>(value);
}

// `value` rounded toward zero and saturated to int's range; NaN gives 0.
inline int toIntSaturated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<int>::max());
    if (value <= kLow) {
        return std::numeric_limits<int>::min();
    }
    if (value >= kHigh) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

}  // namespace vh
