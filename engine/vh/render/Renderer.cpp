#include "vh/render/Renderer.h"

#include "vh/render/Texture2D.h"

namespace vh {

Renderer::~Renderer() = default;

void Renderer::forgetTexture(Texture2D* texture) {
    if (_textures.erase(texture) == 0) {
        return;
    }
    if (texture->_handle) {
        destroyTextureHandle(texture->_handle);
    }
    texture->_handle = nullptr;
    texture->_renderer = nullptr;
}

Texture2D* Renderer::makeTexture(int width, int height, void* handle) {
    auto* texture = new Texture2D(width, height);
    texture->_renderer = this;
    texture->_handle = handle;
    _textures.insert(texture);
    texture->autorelease();
    return texture;
}

void Renderer::detachAllTextures() {
    for (Texture2D* texture : _textures) {
        if (texture->_handle) {
            destroyTextureHandle(texture->_handle);
        }
        texture->_handle = nullptr;
        texture->_renderer = nullptr;
    }
    _textures.clear();
}

}  // namespace vh
