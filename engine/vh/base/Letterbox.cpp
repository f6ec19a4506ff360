#include "vh/base/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace vh {

Rect letterboxRect(const Size& content, const Size& outer) {
    if (content.width <= 0 || content.height <= 0 || outer.width <= 0 || outer.height <= 0) {
        return {Vec2::ZERO, outer};
    }
    float scale = std::min(outer.width / content.width, outer.height / content.height);
    float w = std::round(content.width * scale);
    float h = std::round(content.height * scale);
    // Bars split evenly; an odd leftover pixel goes to the right or bottom bar.
    float x = std::floor((outer.width - w) / 2);
    float y = std::floor((outer.height - h) / 2);
    return {Vec2(x, y), Size(w, h)};
}

}  // namespace vh
