#pragma once

#include <string>

#include "vh/render/Renderer.h"
#include "vh/ui/Widget.h"

namespace vh {

class Texture2D;

namespace ui {

// A bar progress indicator: the part of its picture for the percentage, cut from the side it grows
// from (LEFT: fills from left to right). Its content size is the whole picture's.
class LoadingBar : public Widget {
  public:
    enum class Direction { LEFT, RIGHT };

    // The picture by file or sprite-frame name ("" for none yet), at `percent` 0..100. Auto-released.
    static LoadingBar* create(const std::string& name = "", TextureResType type = TextureResType::LOCAL,
                              float percent = 0);
    static LoadingBar* create(const std::string& name, float percent);
    ~LoadingBar() override;

    // Uses the picture; a name that cannot be found is logged and leaves the old picture.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // 0..100 (clamped).
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;

  private:
    LoadingBar() = default;

    Texture2D* _texture = nullptr;  // retained
    Rect _rect;                     // the picture in texture pixels, upright size
    bool _rotated = false;          // stored turned 90° clockwise in the texture
    float _percent = 0;
    Direction _direction = Direction::LEFT;
};

}  // namespace ui
}  // namespace vh
