/*
 * Unlinks a dying texture from its renderer, if still attached to one.
 */
#include "vh/render/Texture2D.h"

#include "vh/render/Renderer.h"

namespace vh {

Texture2D::~Texture2D() {
    if (_renderer) {
        _renderer->forgetTexture(this);
    }
}

}  // namespace vh
