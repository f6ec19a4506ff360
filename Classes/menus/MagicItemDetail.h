#pragma once

#include <array>
#include <string>

#include "core/UpgradeService.h"
#include "data/SpellTable.h"
#include "vh/scene/Node.h"
#include "vh/ui/Widget.h"

namespace vh {
class Label;
class Ref;
class Sprite;
namespace ui {
class Button;
}
}  // namespace vh

// The detail panel of the spells tab: the selected spell's icon, name, level (the stored level 0..8
// shown as 1..9), description and the magic-stone price of its next level, with the upgrade button.
// Upgrading pays stones (or, when stones are short, asks the host to sell the 300-stone pack and changes
// nothing); the level is saved before the next frame shows it. At stored level 8 the button hides and
// presses are ignored.
class MagicItemDetail : public vh::Node {
  public:
    static constexpr int KIND_COUNT = SPELL_KIND_COUNT;
    static constexpr int MAX_STORED_LEVEL = UpgradeService::SPELL_MAX_STORED_LEVEL;

    // The panel, showing the falling stone; auto-released, null when init fails.
    static MagicItemDetail* creat();
    bool init() override;

    // Shows spell `kind` (NONE or a kind outside the table is ignored with a log line).
    void setType(SpellKind kind);
    // Buys the next level of the shown kind (see the class comment).
    void upgrade();
    // Upgrade button: on touch-ended, at stored level 7 or lower only, upgrade().
    void TouchEvent_upgadeBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    // Per frame: shows the icon of the shown kind only, and re-colours the price when the stones owned
    // changed (a purchase).
    void update(float dt) override;

    // State and widgets, for the zone and for tests (plain links; children of the panel).
    SpellKind getType() const { return type; }
    int getStoredLevel() const { return storedLevel; }
    int getPrice() const { return price; }
    vh::Label* getNameLabel() const { return nameLabel; }
    vh::Label* getLevelLabel() const { return levelLabel; }
    // The price and its stone, and "MAX" that takes their place at the top level.
    vh::Label* getPriceLabel() const { return priceLabel; }
    vh::Label* getMaxLabel() const { return maxLabel; }
    vh::ui::Button* getUpgradeButton() const { return upgradeBtn; }
    // The icon of `kind`; null for NONE or a kind outside the table.
    vh::Sprite* getIcon(SpellKind kind) const;

  private:
    MagicItemDetail() = default;
    void drawcontrol();
    void showPriceColour();

    SpellKind type = SpellKind::FALLING_STONE;
    std::array<vh::Sprite*, KIND_COUNT> icons{};  // by kind - 1
    std::string nameText;
    int storedLevel = 0;
    int price = 0;
    int colouredForStone = -1;  // Param::stone when the price colour was last set
    vh::Label* nameLabel = nullptr;
    vh::Label* levelLabel = nullptr;
    vh::Sprite* stoneIcon = nullptr;
    vh::Label* priceLabel = nullptr;
    vh::Label* maxLabel = nullptr;
    vh::ui::Button* upgradeBtn = nullptr;
    vh::Label* descriptionLabel = nullptr;
};
