#pragma once

#include <string>

#include "vh/ui/Widget.h"

namespace vh {

class Sprite;

namespace ui {

// A widget showing one picture; its content size is the picture's. Takes no touches unless enabled.
class ImageView : public Widget {
  public:
    // The picture by file or sprite-frame name ("" for none yet). Auto-released.
    static ImageView* create(const std::string& name = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Shows the picture; a name that cannot be found is logged and leaves the old picture.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // The sprite that shows the picture (a child; plain link).
    Sprite* getRenderer() const { return _image; }

  private:
    ImageView() = default;

    Sprite* _image = nullptr;  // plain link; a child, kept alive by the tree
};

}  // namespace ui
}  // namespace vh
