#pragma once

#include <cstdint>

namespace vh {

// 32-bit pixels 0xAARRGGBB in native byte order (SDL's ARGB8888), rows `pitch` bytes apart.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

}  // namespace vh
