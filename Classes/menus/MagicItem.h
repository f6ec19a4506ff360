#pragma once

#include "vh/scene/Node.h"

namespace vh {
class Sprite;
}

// One cell of the spell grid on the spells tab: the unselected background, the selected overlay (shown
// while pressed) and, for kinds 1..10, the kind's icon at scale 0.8. Kind 0 is an empty cell: the
// background alone, never selectable.
class MagicItem : public vh::Node {
  public:
    // The cell of spell kind `kind` (0 for an empty cell); auto-released, null when init fails.
    static MagicItem* create(int kind);
    bool init(int kind);

    // True when (x, y), in the cell's parent's space, lies within the background's unscaled width and
    // height centred on the cell's position, edges included.
    bool contains(float x, float y) const;
    bool isPressed() const { return pressed; }
    // Pressed: the overlay shows.
    void btnPress();
    // Not pressed: the overlay hides.
    void btnRelease();
    int getKind() const { return kind; }

  private:
    MagicItem() = default;

    int kind = 0;
    bool pressed = false;
    vh::Sprite* background = nullptr;  // plain link; a child
    vh::Sprite* overlay = nullptr;     // plain link; a child
};
