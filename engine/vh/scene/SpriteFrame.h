#pragma once

#include <string>

#include "vh/base/Ref.h"
#include "vh/base/Types.h"

namespace vh {

class Texture2D;

// A rectangle of a texture drawn as a sprite's picture. `rect` is in texture pixels; `rotated` means the
// picture is stored turned 90° clockwise in the texture (the rect then has the stored width and height
// swapped back, i.e. it is the upright size). `offset` moves the trimmed rect's centre from the centre of
// the original picture of `originalSize` (y up).
class SpriteFrame : public Ref {
  public:
    // A frame of the image file `filename` (loaded through the texture cache); null when missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // Auto-released; null when `texture` is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    const Rect& getRect() const { return _rect; }
    // Plain link, the frame retains it.
    Texture2D* getTexture() const { return _texture; }
    const Size& getOriginalSize() const { return _originalSize; }
    const Vec2& getOffset() const { return _offset; }
    bool isRotated() const { return _rotated; }

  private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    Texture2D* _texture;  // retained
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace vh
