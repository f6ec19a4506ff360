/*
 * Gives a container widget a bottom left anchor and an optional colour fill, drawn as an
 * untextured quad.
 */
#include "vh/ui/Layout.h"

#include "vh/render/Renderer.h"

namespace vh::ui {

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->init();
    layout->autorelease();
    return layout;
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) {
    const Size& size = getContentSize();
    if (_background.a == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    // The fill fades with the node: a background alpha of 128 at a displayed opacity of 128 gives
    // 128 * 128 / 255 = 64.
    const Color4B color(_background.r, _background.g, _background.b,
                        static_cast<uint8_t>(_background.a * displayedOpacity / 255));
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.apply(corners[i]);
        vertices[i] = Vertex{p.x, p.y, color, 0, 0};
    }
    // Two triangles that share the diagonal between corners 1 and 2.
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, vertices, 4, kQuad, 6);
}

}  // namespace vh::ui
