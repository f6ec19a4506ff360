#pragma once

#include <array>

#include "core/UpgradeService.h"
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

// One arrow kind's panel on the arrows tab of the research hub: its level, the six skill values it
// grants, the gold price of the next level and what that level adds. Locked kinds show only the lock
// overlay; an unlocked kind at level 0 shows its price and the unlock button; level 9 shows the stats
// alone. Upgrading pays gold (or, when gold is short, asks the host to sell the 60000-gold pack and
// changes nothing), equips the kind and makes its abilities the research skill levels; level 9 unlocks
// the next kind. ItemLevel is the truth: the panel re-reads its level and unlock flag every frame.
// Every change is saved before the next frame shows it.
class WeaponItem : public vh::Node {
  public:
    static constexpr int MAX_LEVEL = UpgradeService::ARROW_MAX_LEVEL;
    static constexpr int LINE_COUNT = 6;

    // The panel of arrow `kind` (0..5); auto-released, null for another kind or when init fails.
    static WeaponItem* create(int kind);
    bool init(int kind);

    // Per frame through WeaponItemZone::update, also while the tab is hidden: re-reads level and unlock flag;
    // refreshes the texts when either changed, and the price colour when the gold owned changed.
    void update(float dt) override;
    // Callback of the upgrade and the unlock button: on touch-ended, below level 9 only, upgrade().
    void TouchEvent_upgadeBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    // Buys the next level (see the class comment); ignored while locked or at level 9.
    void upgrade();
    // Refreshes visibility, price, level, stat lines and next-level lines.
    void updateUI();

    // State and widgets, for the zone and for tests (plain links; children of the panel).
    int getLevel() const { return level; }
    bool isLocked() const { return locked; }
    int getCost() const { return cost; }
    vh::ui::Button* getUpgradeButton() const { return upgradeBtn; }
    vh::ui::Button* getUnlockButton() const { return unlockBtn; }
    vh::Sprite* getLockOverlay() const { return lockOverlay; }
    vh::Sprite* getGoldIcon() const { return goldIcon; }
    vh::Label* getCostLabel() const { return costLabel; }
    vh::Label* getLevelLabel() const { return levelLabel; }
    vh::Label* getStatLabel(int i) const { return statLabels[i]; }
    vh::Label* getNextTitle() const { return nextTitle; }
    // "MAX" in the price pill, shown at the top level instead of a price.
    vh::Label* getMaxLabel() const { return maxLabel; }
    vh::Label* getNextLabel(int i) const { return nextLabels[i]; }

  private:
    WeaponItem() = default;
    void buildWidgets();
    void readAbilities();
    void showStats();
    void showNextLevel();
    void showCostColour();

    int kind = 0;
    int levelIndex = 0;  // ItemLevel index of this kind's level, 19 + kind
    int lockIndex = 0;   // ItemLevel index of this kind's unlock flag, 25 + kind
    bool locked = true;  // unlock flag <= 0
    int cost = 0;        // gold price of the next level
    int level = 0;       // 0 (not bought) .. 9
    std::array<int, LINE_COUNT> abilities{};
    int colouredForGold = -1;  // Param::gold when the price colour was last set

    vh::Sprite* goldIcon = nullptr;
    vh::Label* costLabel = nullptr;
    vh::Label* maxLabel = nullptr;
    vh::ui::Button* upgradeBtn = nullptr;
    vh::ui::Button* unlockBtn = nullptr;
    vh::Label* levelLabel = nullptr;
    std::array<vh::Label*, LINE_COUNT> statLabels{};
    vh::Label* nextTitle = nullptr;
    std::array<vh::Label*, LINE_COUNT> nextLabels{};
    vh::Sprite* lockOverlay = nullptr;
};
