#pragma once

#include "vh/base/Types.h"
#include "vh/ui/Widget.h"

namespace vh::ui {

// A plain container widget of a given size (items of lists, pages of page views), optionally filled
// with a colour. Anchored at its bottom left; takes no touches unless enabled.
class Layout : public Widget {
  public:
    // Auto-released.
    static Layout* create();
    bool init() override;

    // Fills the layout's rectangle with `color` under its children; alpha 0 (the default) fills nothing.
    void setBackGroundColor(const Color4B& color) { _background = color; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;

  protected:
    Layout() = default;

  private:
    Color4B _background = Color4B(0, 0, 0, 0);
};

}  // namespace vh::ui
