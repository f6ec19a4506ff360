#pragma once

#include <array>

#include "data/SpellTable.h"
#include "vh/scene/Node.h"

class Wall;
namespace vh {
class Label;
class Sprite;
}  // namespace vh

// One of the five spell slots of the battle HUD: the frame, the icon of the spell kind put into it
// (only the frame when empty), and the kind's mana cost at the player's current upgrade level, drawn
// red while the wall's shown mana is below it. It takes no touches itself: the HUD asks contains(),
// presses and releases it and sets its kind.
class MagicButton : public vh::Node {
  public:
    // Cost shown before a kind is first set.
    static constexpr int INITIAL_COST = 200;

    // An empty slot reading its mana from `wall` (plain link, must outlive the button); null when the
    // wall is missing or the pictures cannot be made.
    static MagicButton* create(Wall* wall);
    bool init(Wall* wall);

    // Puts spell kind `kind` into the slot and shows its cost at the kind's current upgrade level; NONE
    // empties the slot (cost 0). A value outside the table is logged and empties the slot. The icon
    // follows at the next update.
    void setType(SpellKind kind);
    SpellKind getType() const { return type; }
    // Mana one cast costs (0 for an empty slot).
    int getCost() const { return cost; }

    // The HUD's press and release; the picture does not change.
    void press() { pressed = true; }
    void buttonRelease() { pressed = false; }
    bool isPressed() const { return pressed; }

    // True when (x, y) lies on the frame: within the node position +- half the frame's unscaled size,
    // edges included (the parent's space, design units).
    bool contains(float x, float y) const;

    // Shows exactly the icon of the kind in the slot (none when empty).
    void drawControl();
    // Called by the HUD every frame: drawControl, then the cost in red while the wall's shown mana is
    // below it, white otherwise.
    void update(float dt) override;

    // The icon shown for `kind` (plain link; a child of the button), null for NONE or an unknown kind.
    vh::Sprite* getIcon(SpellKind kind) const;
    vh::Label* getCostLabel() const { return costLabel; }
    vh::Sprite* getBackground() const { return background; }

  private:
    static constexpr int KIND_COUNT = SPELL_KIND_COUNT;

    MagicButton() = default;
    bool createPictures();

    SpellKind type = SpellKind::NONE;  // NONE = empty
    bool pressed = false;
    vh::Sprite* background = nullptr;             // plain links; children of this node
    std::array<vh::Sprite*, KIND_COUNT> icons{};  // by kind id - 1
    vh::Label* costLabel = nullptr;
    vh::Sprite* costIcon = nullptr;  // the mana mark beside the cost
    int cost = INITIAL_COST;         // mana
    Wall* wall = nullptr;            // plain link
};
