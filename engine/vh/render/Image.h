#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vh/base/Types.h"
#include "vh/render/TextureScale.h"

namespace vh {

// A decoded picture: width x height pixels of RGBA8 (straight alpha), rows top to bottom.
// A plain value; decoding may run on the loader thread.
class Image {
  public:
    Image() = default;

    // The largest picture decoded, in pixels per side: 4096 x 4096 RGBA is 64 MiB, and the game's largest
    // picture is under 2048 a side. A header claiming more is refused before any decoding.
    static constexpr int MAX_SIDE = 4096;

    // Decodes PNG or JPEG bytes; false (image left empty) when they are not a readable picture or are
    // larger than MAX_SIDE on a side; `reason` (when given) then says which.
    bool initWithImageData(const uint8_t* data, size_t size, std::string* reason = nullptr);
    // The same, keeping the picture scaled by `scale` (TextureScale::scalePixels) straight from the
    // decoder's pixels, so the full-size picture is never copied; `fullW` x `fullH` get its own size.
    bool initScaledWithImageData(const uint8_t* data, size_t size, const TextureScale& scale, int& fullW,
                                 int& fullH, std::string* reason = nullptr);
    // The width and height a PNG or JPEG header claims; false when the bytes have no such header.
    static bool readHeaderSize(const uint8_t* data, size_t size, int& width, int& height);
    // The size a picture's header claims, when `initWithImageData` would go on to decode it; false
    // otherwise, with the same `reason` that call would give. Reads the header only, so a picture whose
    // header is sound but whose pixels are damaged passes here.
    static bool readDecodableSize(const uint8_t* data, size_t size, int& width, int& height,
                                  std::string* reason = nullptr);
    // Copies width x height RGBA8 pixels; false when the sizes are not positive.
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // A width x height picture filled with one colour.
    bool initWithColor(int width, int height, const Color4B& color);
    // Writes the picture as PNG, replacing the file whole (FileUtils::replaceFile); false with a log line
    // on failure.
    bool saveToPNG(const std::string& path) const;
    // The picture as PNG bytes in `out`; false when encoding fails.
    bool encodePng(std::string& out) const;

    bool isEmpty() const { return _width == 0 || _height == 0; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // width * height * 4 bytes.
    const std::vector<uint8_t>& getData() const { return _pixels; }
    std::vector<uint8_t>& getData() { return _pixels; }
    // The pixel at column x, row y (row 0 on top); transparent black outside the picture.
    Color4B getPixel(int x, int y) const;

  private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace vh
