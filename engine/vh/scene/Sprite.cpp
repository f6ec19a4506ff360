/*
 * Draws a rectangle of a texture as one quad of two triangles. The setters reduce a whole texture,
 * a texture rectangle or a sprite frame to the same state: a rectangle, a rotated flag, a quad
 * origin and a content size. `draw` turns that state into texture coordinates and corners on each
 * call, so a changed flip or blend mode needs no other update. The factories return null when the
 * picture or the initialisation fails.
 */
#include "vh/scene/Sprite.h"

#include <utility>

#include "vh/base/Log.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"

namespace vh {

namespace {

// Runs `init` on a newly made sprite and deletes it on failure, so callers get either an
// auto-released sprite or null.
template <typename Init>
Sprite* makeSprite(Sprite* sprite, Init init) {
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture2D* texture) {
    return Rect(Vec2::ZERO, texture->getContentSize());
}

}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (_texture) {
        _texture->release();
    }
    if (_frame) {
        _frame->release();
    }
}

Sprite* Sprite::create() {
    return makeSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        return nullptr;
    }
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return nullptr;
    }
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logError("SPRITEFRAME: [%s] not found", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init() || !texture) {
        return false;
    }
    assignRetained(_texture, texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init() || !frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || frame == _frame) {
        return;
    }
    assignRetained(_frame, frame);
    assignRetained(_texture, frame->getTexture());
    _rect = frame->getRect();
    _rotated = frame->isRotated();
    const Size& original = frame->getOriginalSize();
    setContentSize(original);
    // The offset runs from the centre of the untrimmed picture to the centre of the trimmed part.
    // For an original of 100 x 80, a rectangle of 60 x 40 and an offset of (5, -10), the quad
    // starts at (20 + 5, 20 - 10) = (25, 10).
    _quadOrigin = Vec2((original.width - _rect.size.width) / 2 + frame->getOffset().x,
                       (original.height - _rect.size.height) / 2 + frame->getOffset().y);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logError("SPRITEFRAME: [%s] not found", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    // Forgetting the frame lets a later `setSpriteFrame` with that same frame pass its equality
    // check and take effect.
    assignRetained<SpriteFrame>(_frame, nullptr);
    setTextureRect(texture ? wholeTexture(texture) : Rect::ZERO);
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    // Clears the rotation and trim offset a previous frame may have left, since a plain rectangle
    // is upright and fills the content.
    _rotated = false;
    _quadOrigin = Vec2::ZERO;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) {
        return;
    }
    static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    // A renderer that builds no vertices gets null arrays with the counts the full path would
    // pass, which skips the corner and texture arithmetic.
    if (!renderer.buildsVertices()) {
        renderer.drawTriangles(_texture, nullptr, 4, nullptr, 6, _blend);
        return;
    }
    const float texW = _texture->getContentSize().width;
    const float texH = _texture->getContentSize().height;
    const float w = _rect.size.width;
    const float h = _rect.size.height;

    // Texture coordinates of the upright picture's corners: bottom left, bottom right, top left, top right.
    // v grows downwards in the texture; a rotated frame is stored turned 90° clockwise (h wide, w high).
    float uL = _rect.origin.x / texW;
    float vT = _rect.origin.y / texH;
    Vec2 uv[4];
    if (_rotated) {
        // The stored width runs along the picture's height. With a rectangle at (10, 20), w 30, h
        // 50 and a 100 x 100 texture, u spans 0.1 to 0.6 and v 0.2 to 0.5; the upright bottom left
        // reads the stored top left.
        float uR = (_rect.origin.x + h) / texW;
        float vB = (_rect.origin.y + w) / texH;
        uv[0] = {uL, vT};
        uv[1] = {uL, vB};
        uv[2] = {uR, vT};
        uv[3] = {uR, vB};
    } else {
        float uR = (_rect.origin.x + w) / texW;
        float vB = (_rect.origin.y + h) / texH;
        uv[0] = {uL, vB};
        uv[1] = {uR, vB};
        uv[2] = {uL, vT};
        uv[3] = {uR, vT};
    }
    float x0 = _quadOrigin.x;
    float y0 = _quadOrigin.y;
    // Swapping texture coordinates mirrors the pixels, but a trimmed quad must also move to the
    // mirrored place: with content width 100, x0 25 and w 60 it goes to 100 - 25 - 60 = 15.
    if (_flippedX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
        x0 = getContentSize().width - x0 - w;
    }
    if (_flippedY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
        y0 = getContentSize().height - y0 - h;
    }
    const Vec2 corners[4] = {{x0, y0}, {x0 + w, y0}, {x0, y0 + h}, {x0 + w, y0 + h}};
    Color4B color(getDisplayedColor(), displayedOpacity);
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are transformed here, so the renderer receives positions already in output
        // pixels.
        Vec2 p = transform.apply(corners[i]);
        vertices[i] = Vertex{p.x, p.y, color, uv[i].x, uv[i].y};
    }
    renderer.drawTriangles(_texture, vertices, 4, kQuadIndices, 6, _blend);
}

}  // namespace vh
