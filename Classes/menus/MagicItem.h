#pragma once

#include "data/SpellKind.h"
#include "vh/scene/Node.h"

namespace vh {
class Sprite;
}

// One cell of the spell grid on the spells tab: the unselected background, the selected overlay (shown
// while pressed) and, for a spell kind, the kind's icon at scale 0.8. NONE is an empty cell: the
// background alone, never selectable.
class MagicItem : public vh::Node {
  public:
    // The cell of spell kind `kind` (NONE, or a kind outside the table, for an empty cell);
    // auto-released, null when init fails.
    static MagicItem* create(SpellKind kind);
    bool init(SpellKind kind);

    // True when (x, y), in the cell's parent's space, lies within the background's unscaled width and
    // height centred on the cell's position, edges included.
    bool contains(float x, float y) const;
    bool isPressed() const { return pressed; }
    // Pressed: the overlay shows.
    void btnPress();
    // Not pressed: the overlay hides.
    void btnRelease();
    SpellKind getKind() const { return kind; }

  private:
    MagicItem() = default;

    SpellKind kind = SpellKind::NONE;
    bool pressed = false;
    vh::Sprite* background = nullptr;  // plain link; a child
    vh::Sprite* overlay = nullptr;     // plain link; a child
};
