/*
 * Turns picture sizes into stored sizes and pixels into packed rows, resampling only when a
 * rounded size differs from the picture's own.
 */
#include "vh/render/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vh/render/AreaResampler.h"

namespace vh {

namespace {

int storedLength(int length, float scale) {
    // Rounds to nearest, halves away from zero: 5 at 0.5 gives 3, while 1 at 0.25 rounds to 0 and
    // is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(length) * scale)));
}

}  // namespace

int TextureScale::storedWidth(int width) const {
    return storedLength(width, _x);
}

int TextureScale::storedHeight(int height) const {
    return storedLength(height, _y);
}

void TextureScale::scalePixels(const uint8_t* pixels, int w, int h, int pitch,
                               std::vector<uint8_t>& out) const {
    const int storedW = storedWidth(w);
    const int storedH = storedHeight(h);
    // Compares rounded sizes, not scales: 10 at 1.04 still stores 10, so it is copied.
    if (storedW != w || storedH != h) {
        AreaResampler::resample(pixels, w, h, pitch, storedW, storedH, out);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    if (static_cast<size_t>(pitch) == rowBytes) {
        out.assign(pixels, pixels + rowBytes * h);  // one copy, without clearing the buffer first
        return;
    }
    // Rows with padding go one by one, leaving out the bytes past `rowBytes`.
    out.resize(rowBytes * h);
    for (int row = 0; row < h; ++row) {
        std::memcpy(&out[row * rowBytes], pixels + static_cast<size_t>(row) * pitch, rowBytes);
    }
}

}  // namespace vh
