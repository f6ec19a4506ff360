#pragma once

namespace vh {

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    // Design width is kept; design height follows the frame's aspect ratio (height = width * frameH /
    // frameW).
    FIXED_WIDTH,
    // Design height is kept; design width follows the frame's aspect ratio.
    FIXED_HEIGHT,
    // Design size is kept and stretched over the frame.
    EXACT_FIT,
};

}  // namespace vh
