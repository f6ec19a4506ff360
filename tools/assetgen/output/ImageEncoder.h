#pragma once

#include <string>

class Canvas;

// Encodes a canvas into file bytes. Both encoders are deterministic: no time stamps, no
// text chunks, fixed settings, so the same pixels always give the same bytes.
class ImageEncoder {
  public:
    // PNG, 8-bit RGBA, straight (non-premultiplied) alpha.
    static std::string encodePng(const Canvas& canvas);
    // Baseline JPEG, quality 90; transparent pixels are composited onto black.
    static std::string encodeJpeg(const Canvas& canvas);
    // Picks the encoder from the file name's extension: ".jpg"/".jpeg" give JPEG, all else PNG.
    static std::string encodeFor(const std::string& fileName, const Canvas& canvas);
};
