#pragma once

#include <cstdint>
#include <vector>

namespace vh {

// How many pixels a renderer stores per design unit of a picture, along x and y (1: the picture's own
// pixels). A plain value: a loader thread scales a decoded picture with it exactly as the renderer would
// on the main thread, so the renderer then only uploads.
class TextureScale {
  public:
    TextureScale() = default;
    TextureScale(float x, float y) : _x(x), _y(y) {}

    float getX() const { return _x; }
    float getY() const { return _y; }
    bool operator==(const TextureScale& other) const = default;

    // The stored pixels of a picture `width` (`height`) design units long: at least 1.
    int storedWidth(int width) const;
    int storedHeight(int height) const;
    // `out` becomes the stored pixels (packed rows) of a w x h picture of 32-bit pixels whose rows lie
    // `pitch` bytes apart: area-resampled (see AreaResampler), or copied when the stored size is its own.
    void scalePixels(const uint8_t* pixels, int w, int h, int pitch, std::vector<uint8_t>& out) const;

  private:
    float _x = 1.0f;
    float _y = 1.0f;
};

}  // namespace vh
