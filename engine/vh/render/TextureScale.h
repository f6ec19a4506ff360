#pragma once

namespace vh {

class Image;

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
    // Replaces `image` (RGBA) by its pixels at the stored size, area-resampled (see AreaResampler);
    // unchanged when that is its own size.
    void scale(Image& image) const;

  private:
    float _x = 1.0f;
    float _y = 1.0f;
};

}  // namespace vh
