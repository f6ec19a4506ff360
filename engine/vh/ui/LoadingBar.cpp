/*
 * Draws the part of a picture that matches a percentage, as one textured quad. loadTexture stores
 * a retained texture with the picture's rectangle and rotation; setPercent and the direction
 * decide how much of it shows and from which side. draw reads these fields afresh each time, so
 * the setters may be called in any order. Geometry and texture coordinates are cut by the same
 * amount, so the picture is not squeezed.
 */
#include "vh/ui/LoadingBar.h"

#include <algorithm>

#include "vh/base/Log.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"

namespace vh::ui {

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    auto* bar = new LoadingBar();
    bar->init();
    if (!name.empty()) {
        bar->loadTexture(name, type);
    }
    bar->setPercent(percent);
    bar->autorelease();
    return bar;
}

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::LOCAL, percent);
}

LoadingBar::~LoadingBar() {
    if (_texture) {
        _texture->release();
    }
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    Texture2D* texture = nullptr;
    Rect rect;
    bool rotated = false;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            logError("SPRITEFRAME: [%s] not found", name.c_str());
            return;
        }
        texture = frame->getTexture();
        rect = frame->getRect();
        rotated = frame->isRotated();
    } else {
        texture = Director::getInstance()->getTextureCache()->addImage(name);
        // Returning here keeps the earlier texture, rectangle and size together.
        if (!texture) {
            return;
        }
        rect = Rect(Vec2::ZERO, texture->getContentSize());
    }
    // The bar holds its own reference, which the destructor gives back.
    assignRetained(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    // The size follows the whole picture and does not change with the percentage.
    setContentSize(rect.size);
}

void LoadingBar::setPercent(float percent) {
    // The range keeps the shown part in draw from being wider than the picture.
    _percent = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) {
    const float w = _rect.size.width;
    const float h = _rect.size.height;
    if (!_texture || _percent <= 0 || w <= 0 || h <= 0) {
        return;
    }
    // For a picture 200 wide at 25 percent, 50 is shown: LEFT gives x0 = 0 and x1 = 50, RIGHT
    // gives x0 = 150 and x1 = 200.
    const float shown = w * _percent / 100.0f;
    const float x0 = _direction == Direction::LEFT ? 0 : w - shown;  // the part shown, picture pixels
    const float x1 = x0 + shown;
    const float texW = _texture->getContentSize().width;
    const float texH = _texture->getContentSize().height;
    // Corners bottom left, bottom right, top left, top right; v = 0 on the texture's top row.
    Vec2 uv[4];
    if (_rotated) {
        // Stored turned clockwise: the picture's x runs down the texture, its y runs to the right.
        const float uL = _rect.origin.x / texW;
        // A turned picture takes up its height across the texture and its width down it. For an
        // origin of (10, 20), size 100 x 30 and the left half shown, the texels run from 10 to 40
        // across and from 20 to 70 down.
        const float uR = (_rect.origin.x + h) / texW;
        const float vA = (_rect.origin.y + x0) / texH;
        const float vB = (_rect.origin.y + x1) / texH;
        uv[0] = {uL, vA};
        uv[1] = {uL, vB};
        uv[2] = {uR, vA};
        uv[3] = {uR, vB};
    } else {
        const float uA = (_rect.origin.x + x0) / texW;
        const float uB = (_rect.origin.x + x1) / texW;
        // Node y grows upwards while v grows downwards, so the bottom corners take the larger v.
        const float vT = _rect.origin.y / texH;
        const float vBottom = (_rect.origin.y + h) / texH;
        uv[0] = {uA, vBottom};
        uv[1] = {uB, vBottom};
        uv[2] = {uA, vT};
        uv[3] = {uB, vT};
    }
    const Vec2 corners[4] = {{x0, 0}, {x1, 0}, {x0, h}, {x1, h}};
    const Color4B color(getDisplayedColor(), displayedOpacity);
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.apply(corners[i]);
        vertices[i] = Vertex{p.x, p.y, color, uv[i].x, uv[i].y};
    }
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(_texture, vertices, 4, kQuad, 6);
}

}  // namespace vh::ui
