/*
 * Stands in for a drawing backend by counting draw calls: beginFrame zeroes the count,
 * drawTriangles raises it and endFrame publishes it as the last frame's total.
 */
#include "vh/render/NullRenderer.h"

#include "vh/base/Log.h"
#include "vh/render/Image.h"

namespace vh {

// Detaching must happen here, because destroyTextureHandle is virtual and this class's override is
// gone once the base destructor runs.
NullRenderer::~NullRenderer() {
    detachAllTextures();
}

void NullRenderer::beginFrame(const Color4B&) {
    _frameBatches = 0;
}

void NullRenderer::drawTriangles(Texture2D*, const Vertex*, int, const uint16_t*, int, BlendMode) {
    ++_frameBatches;
}

void NullRenderer::endFrame() {
    _lastFrameBatches = _frameBatches;
}

bool NullRenderer::readPixels(Image&) {
    return false;
}

Texture2D* NullRenderer::createTexture(const Image& image) {
    if (image.isEmpty()) {
        logError("RENDERER: cannot make a texture of an empty image");
        return nullptr;
    }
    return createTextureOfSize(image.getWidth(), image.getHeight());
}

Texture2D* NullRenderer::createTextureOfSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("RENDERER: cannot make a texture of %dx%d pixels", width, height);
        return nullptr;
    }
    // The null handle means destroyTextureHandle is never called for these textures.
    return makeTexture(width, height, nullptr);
}

void NullRenderer::destroyTextureHandle(void*) {}

}  // namespace vh
