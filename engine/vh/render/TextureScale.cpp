#include "vh/render/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "vh/render/AreaResampler.h"
#include "vh/render/Image.h"

namespace vh {

namespace {

int storedLength(int length, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(length) * scale)));
}

}  // namespace

int TextureScale::storedWidth(int width) const {
    return storedLength(width, _x);
}

int TextureScale::storedHeight(int height) const {
    return storedLength(height, _y);
}

void TextureScale::scale(Image& image) const {
    const int w = image.getWidth();
    const int h = image.getHeight();
    if (image.isEmpty() || (storedWidth(w) == w && storedHeight(h) == h)) {
        return;
    }
    std::vector<uint8_t> stored;
    AreaResampler::resample(image.getData().data(), w, h, w * 4, storedWidth(w), storedHeight(h), stored);
    image.initWithPixels(std::move(stored), storedWidth(w), storedHeight(h));
}

}  // namespace vh
