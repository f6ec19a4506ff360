#pragma once

#include "vh/scene/Node.h"

namespace vh {
class Sprite;
}

// The pause menu's small legend of the keys and gamepad buttons: one line per action ("Arrows · D-pad:
// move", ...), in the device language, on a dark panel right of the pause menu's picture. Shown and
// hidden with the menu by its owner (the HUD).
class PauseLegend : public vh::Node {
  public:
    // A legend beside `menu` (plain link, the pause menu's picture, already placed); null on failure.
    static PauseLegend* create(const vh::Sprite* menu);
    bool init(const vh::Sprite* menu);

    // Text size and the panel's margin around it, design units (times VisRect::mScaleY).
    static constexpr float TEXT_SIZE = 19;
    static constexpr float MARGIN = 12;
    // The widest the text may be, design units (times VisRect::mScaleY).
    static constexpr float MAX_WIDTH = 250;

  private:
    PauseLegend() = default;
};
