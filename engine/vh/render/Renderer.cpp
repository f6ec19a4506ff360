/*
 * Holds what backends share: a stack of nested clip rectangles and the register of live textures.
 * Clip changes reach a backend through applyClipRect, and texture handles are released through
 * destroyTextureHandle. A texture points back to its renderer from makeTexture until forgetTexture
 * or detachAllTextures cuts the link.
 */
#include "vh/render/Renderer.h"

#include <algorithm>

#include "vh/base/Log.h"
#include "vh/render/Texture2D.h"

namespace vh {

namespace {

// The overlap of two rectangles; zero-sized (at the nearer corner) when they do not overlap.
Rect overlap(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float top = std::max(a.getMinY(), b.getMinY());
    // Clamping to left keeps the width from going negative: spans 0 to 10 and 20 to 30 give left
    // 20 and right 20.
    const float right = std::max(left, std::min(a.getMaxX(), b.getMaxX()));
    const float bottom = std::max(top, std::min(a.getMaxY(), b.getMaxY()));
    return Rect(left, top, right - left, bottom - top);
}

}  // namespace

Renderer::~Renderer() = default;

void Renderer::pushClipRect(const Rect& pixels) {
    // A nested clip can only narrow the one around it; the first is overlapped with itself.
    _clips.push_back(overlap(_clips.empty() ? pixels : _clips.back(), pixels));
    applyClipRect(&_clips.back());
}

void Renderer::popClipRect() {
    if (_clips.empty()) {
        logError("RENDERER: popClipRect without a matching pushClipRect");
        return;
    }
    _clips.pop_back();
    applyClipRect(getClipRect());
}

void Renderer::applyClipRect(const Rect*) {}

Texture2D* Renderer::createTextureOfSize(int, int) {
    logError("RENDERER: this backend needs a picture for every texture");
    return nullptr;
}

void Renderer::forgetTexture(Texture2D* texture) {
    // An unregistered texture is left untouched, so a second call cannot destroy its handle twice.
    if (_textures.erase(texture) == 0) {
        return;
    }
    if (texture->_handle) {
        destroyTextureHandle(texture->_handle);
    }
    texture->_handle = nullptr;
    texture->_renderer = nullptr;
}

Texture2D* Renderer::makeTexture(int width, int height, void* handle, int pixelsWide, int pixelsHigh) {
    auto* texture = new Texture2D(width, height);
    // Without a positive pixel size, the values set by the Texture2D constructor stay.
    if (pixelsWide > 0 && pixelsHigh > 0) {
        texture->_pixelsWide = pixelsWide;
        texture->_pixelsHigh = pixelsHigh;
    }
    texture->_renderer = this;
    texture->_handle = handle;
    _textures.insert(texture);
    texture->autorelease();
    return texture;
}

// The old handle is destroyed first, so the new one must be a different handle.
void Renderer::replaceTextureHandle(Texture2D* texture, void* handle, int pixelsWide, int pixelsHigh) {
    if (texture->_handle) {
        destroyTextureHandle(texture->_handle);
    }
    texture->_handle = handle;
    texture->_pixelsWide = pixelsWide;
    texture->_pixelsHigh = pixelsHigh;
}

void Renderer::detachAllTextures() {
    for (Texture2D* texture : _textures) {
        if (texture->_handle) {
            destroyTextureHandle(texture->_handle);
        }
        // Textures may outlive the renderer, so neither pointer may be left dangling.
        texture->_handle = nullptr;
        texture->_renderer = nullptr;
    }
    _textures.clear();
}

}  // namespace vh
