#pragma once

#include "vh/base/Ref.h"
#include "vh/base/Types.h"

namespace vh {

class Renderer;

// A picture uploaded to a renderer. Created by `Renderer::createTexture` (usually through the texture
// cache). Its size is in pixels, which are also its design-unit size when drawn unscaled. When the
// renderer goes away first, the texture keeps its size and draws nothing.
class Texture2D : public Ref {
  public:
    ~Texture2D() override;

    // Size in pixels (= design units at scale 1).
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }

    // The renderer's own handle for this texture (null when detached or for the null renderer).
    void* getBackendHandle() const { return _handle; }
    Renderer* getRenderer() const { return _renderer; }

  private:
    friend class Renderer;
    Texture2D(int width, int height) : _width(width), _height(height) {}

    int _width;
    int _height;
    Renderer* _renderer = nullptr;  // plain link; cleared when the renderer is destroyed
    void* _handle = nullptr;        // owned by `_renderer`
};

}  // namespace vh
