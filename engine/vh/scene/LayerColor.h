#pragma once

#include "vh/scene/Layer.h"

namespace vh {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
  public:
    // Fills the visible area; auto-released.
    static LayerColor* create(const Color4B& color);
    // Fills width x height design units from the layer's origin; auto-released.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;

  protected:
    LayerColor() = default;
};

}  // namespace vh
