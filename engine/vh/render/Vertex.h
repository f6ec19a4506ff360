#pragma once

#include "vh/base/Types.h"

namespace vh {

// One corner of a triangle in output pixels (origin top left, y down), with its colour (colour and
// opacity of the node) and texture coordinates 0..1. Laid out like SDL_Vertex.
struct Vertex {
    float x = 0;
    float y = 0;
    Color4B color;
    float u = 0;
    float v = 0;
};

}  // namespace vh
