/*
 * Draws a solid rectangle as two triangles. The colour given at creation is split into the node's
 * own colour and opacity, so both mix with the parent's like those of other nodes, and `draw`
 * joins the mixed values again when `visit` calls it.
 */
#include "vh/scene/LayerColor.h"

#include "vh/render/Renderer.h"
#include "vh/scene/Director.h"

namespace vh {

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Must follow `Layer::init`, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) {
    // Corner 0 is the origin, 1 lies along the width, 2 along the height and 3 opposite; the
    // triangles 0-1-2 and 2-1-3 share the diagonal 1-2.
    static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    const Size& size = getContentSize();
    Color4B color(getDisplayedColor(), displayedOpacity);
    // The corners are transformed here, so the vertices handed to the renderer already include the
    // whole parent chain.
    Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                       transform.apply(Vec2(0, size.height)), transform.apply(Vec2(size.width, size.height))};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = Vertex{corners[i].x, corners[i].y, color, 0, 0};
    }
    renderer.drawTriangles(nullptr, vertices, 4, kQuadIndices, 6);
}

}  // namespace vh
