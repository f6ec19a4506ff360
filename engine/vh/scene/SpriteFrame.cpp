/*
 * Builds frames that tie a texture to a rectangle and keeps that texture alive for as long as the
 * frame exists. The shorter factories fill in defaults and end in the five-argument
 * createWithTexture, the only place where a frame is constructed.
 */
#include "vh/scene/SpriteFrame.h"

#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/TextureCache.h"

namespace vh {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    // This test has to come before construction, because the constructor calls retain on the
    // texture without checking it.
    if (!texture) {
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : _texture(texture), _rect(rect), _rotated(rotated), _offset(offset), _originalSize(originalSize) {
    _texture->retain();
}

SpriteFrame::~SpriteFrame() {
    _texture->release();
}

}  // namespace vh
