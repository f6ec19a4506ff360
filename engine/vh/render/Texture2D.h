#pragma once

#include "vh/base/Ref.h"
#include "vh/base/Types.h"

namespace vh {

class Renderer;

// A picture uploaded to a renderer. Created by `Renderer::createTexture` (usually through the texture
// cache). Its content size is the picture's size in design units (the image file's pixels); a renderer
// may store it in fewer pixels, at the output's scale, so that it draws 1:1 there. Texture coordinates
// are fractions of the content size and so do not depend on how it is stored. When the renderer goes
// away first, the texture keeps its sizes and draws nothing.
class Texture2D : public Ref {
  public:
    ~Texture2D() override;

    // Size in design units: the picture's own pixels, however it is stored.
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // The stored size in pixels (the content size unless the renderer stores it scaled).
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }

    // The renderer's own handle for this texture (null when detached or for the null renderer).
    void* getBackendHandle() const { return _handle; }
    Renderer* getRenderer() const { return _renderer; }

  private:
    friend class Renderer;
    Texture2D(int width, int height)
        : _width(width), _height(height), _pixelsWide(width), _pixelsHigh(height) {}

    int _width;  // content size, design units
    int _height;
    int _pixelsWide;  // stored size, pixels
    int _pixelsHigh;
    Renderer* _renderer = nullptr;  // plain link; cleared when the renderer is destroyed
    void* _handle = nullptr;        // owned by `_renderer`
};

}  // namespace vh
