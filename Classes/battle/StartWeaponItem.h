#pragma once

#include "data/SpellKind.h"
#include "vh/scene/Node.h"

namespace vh {
class Sprite;
class Label;
}  // namespace vh

// One card of the pre-battle spell selection: the spell's icon, name, description, upgrade level (shown
// from 1) and mana cost, over a background that shows whether the spell is equipped. Level and cost are
// taken when the card is built. The node's origin is the card's centre.
class StartWeaponItem : public vh::Node {
  public:
    // A card of spell kind `kind`, not equipped (auto-released); null for NONE, a kind outside the
    // table or a missing image.
    static StartWeaponItem* create(SpellKind kind);
    bool init(SpellKind kind);

    // Shows the equipped background (and hides the other) or the reverse.
    void setEquip(bool equip);
    bool isEquiped() const { return equiped; }
    SpellKind getType() const { return type; }
    int getLevel() const { return level; }
    int getCost() const { return cost; }
    // True when the world point (x, y) lies strictly inside the card, wherever the list has scrolled it:
    // the drawn (scaled) size of the unselected background around the card's world position.
    bool contains(float x, float y) const;

    vh::Label* getLevelLabel() const { return levelLabel; }
    vh::Label* getCostLabel() const { return costLabel; }
    vh::Sprite* getSelectedBg() const { return selectedBg; }
    vh::Sprite* getUnselectedBg() const { return unselectedBg; }

  private:
    StartWeaponItem() = default;
    bool createTexts();

    vh::Sprite* unselectedBg = nullptr;
    vh::Sprite* selectedBg = nullptr;
    vh::Label* levelLabel = nullptr;
    vh::Label* costLabel = nullptr;
    SpellKind type = SpellKind::NONE;
    int cost = 0;
    int level = 0;
    bool equiped = false;
};
