#pragma once

#include <string>

#include "vh/render/Renderer.h"
#include "vh/scene/Node.h"

namespace vh {

class SpriteFrame;
class Texture2D;

// A textured quad: a texture and a rectangle of it (or a sprite frame), drawn with the node's
// transform, colour and displayed opacity. Anchor (0.5, 0.5) by default; content size = the picture's
// (original) size.
class Sprite : public Node {
  public:
    // A sprite without a picture (draws nothing until given one); auto-released.
    static Sprite* create();
    // The whole image file, through the texture cache; null and "TEXTURE: [name] not found" when missing.
    static Sprite* create(const std::string& filename);
    // Null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null when `frame` is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame from the sprite-frame cache; null and "SPRITEFRAME: [name] not found" when unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows `frame` (retained); null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // Shows the cached frame `name`; unknown names are logged and ignored.
    void setSpriteFrame(const std::string& name);
    // The frame shown, or null when the sprite shows a texture rect.
    SpriteFrame* getSpriteFrame() const { return _frame; }
    // Shows the whole `texture` (retained); null clears the picture.
    void setTexture(Texture2D* texture);
    // Shows the whole image file; missing files are logged and ignored.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture; }
    // The part of the texture shown, in texture pixels; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    // Additive blending (glows, fire); normal alpha blending otherwise.
    void setBlendAdditive(bool additive) { _blend = additive ? BlendMode::ADDITIVE : BlendMode::ALPHA; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;

  protected:
    Sprite();

  private:
    Texture2D* _texture = nullptr;  // retained
    SpriteFrame* _frame = nullptr;  // retained, or null
    Rect _rect;                     // texture pixels
    bool _rotated = false;          // stored turned 90° clockwise in the texture
    Vec2 _quadOrigin;               // bottom-left of the quad in node space (trimmed frames)
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::ALPHA;
};

}  // namespace vh
