#pragma once

namespace vh {

// A rectangle of whole pixels: left and top included, right and bottom excluded.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

}  // namespace vh
