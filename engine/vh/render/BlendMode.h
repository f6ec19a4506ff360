#pragma once

namespace vh {

// How a draw combines its colour (src) with what is already drawn (dst).
enum class BlendMode {
    ALPHA,     // src * srcA + dst * (1 - srcA)
    ADDITIVE,  // src * srcA + dst
};

}  // namespace vh
