#pragma once

#include <array>
#include <string>

#include "bot/HubView.h"
#include "vh/input/KeyCode.h"
#include "vh/scene/Layer.h"
#include "vh/ui/Widget.h"

namespace vh {
class Event;
class Label;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace vh
class MagicItemZone;
class ShopItemZone;
class WeaponItemZone;

// The research hub (SCENE_RESEARCH), between battles: three tabs (arrows, spells, shop) on the right,
// the newest level, gold and magic stones along the top (kept current every frame, so host purchases
// show within a frame), the continue button (to the battle of Param::stage, through the battle loading
// screen the first time in a run) and the back button (to the title). Tabs change on touch-began;
// continue and back act on release. Built anew on each entry with the arrows tab selected. The zones
// are WeaponItemZone, MagicItemZone and ShopItemZone; both upgrade zones update every frame whatever tab
// is shown, and every touch location also goes to the spell zone.
class Research : public vh::Layer, public HubView {
  public:
    // The three tabs, in the order of their buttons from the top.
    enum class Tab : int { WEAPON = 0, MAGIC = 1, SHOP = 2 };

    // A new scene (auto-released) holding one Research; null when it cannot be set up.
    static vh::Scene* createScene();
    // Auto-released; null when init fails.
    static Research* create();
    bool init() override;

    // Tab callbacks: act on touch-began.
    void TouchEvent_defenderBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_magicBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_shopBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    // Act on touch-ended.
    void TouchEvent_continueBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_backBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    // Back key: to the title.
    void onKeyReleased(vh::KeyCode key, vh::Event* event) override;

    // The layer's touches (swallowed); each passes its location to the spell zone, whatever tab is shown.
    bool onTouchBegan(vh::Touch* touch, vh::Event* event);
    void onTouchMoved(vh::Touch* touch, vh::Event* event);
    void onTouchEnded(vh::Touch* touch, vh::Event* event);
    // Updates the spell and arrow zones, then shows any change of Param::gold and Param::stone.
    void update(float dt) override;

    Tab getSelectedTab() const { return selected; }
    // The zone of `tab` and its button (plain links; children).
    vh::Node* getZone(Tab tab) const { return zones[static_cast<int>(tab)]; }
    WeaponItemZone* getWeaponZone() const { return weaponZone; }
    MagicItemZone* getMagicZone() const { return magicZone; }
    ShopItemZone* getShopZone() const { return shopZone; }
    vh::ui::Button* getTabButton(Tab tab) const { return tabButtons[static_cast<int>(tab)]; }
    // The hub as the built-in players see it (HubView).
    int getArrowKindCount() const override;
    bool seeArrow(int kind, ArrowSight& arrow) const override;
    const vh::Node* getArrowList() const override;
    const vh::Node* getSpellTab() const override;
    const vh::Node* getSpellCell(SpellKind kind) const override;
    SpellSight seeSelectedSpell() const override;
    const vh::Node* getBackButton() const override;
    const vh::Node* getContinueButton() const override;
    std::string getGoldText() const;
    std::string getStoneText() const;
    std::string getLevelText() const;

  private:
    Research() = default;
    void buildFrame();
    void buildTabs();
    void buildTopBar();
    bool buildZones();
    // Plays the click, marks `tab`'s button selected and shows its zone only.
    void selectTab(Tab tab);

    std::array<vh::ui::Button*, 3> tabButtons{};  // plain links; children
    std::array<vh::Node*, 3> zones{};             // plain links; children
    WeaponItemZone* weaponZone = nullptr;         // plain link; zones[0]
    MagicItemZone* magicZone = nullptr;           // plain link; zones[1]
    ShopItemZone* shopZone = nullptr;             // plain link; zones[2]
    vh::Label* goldLabel = nullptr;               // plain link; a child
    vh::Label* stoneLabel = nullptr;              // plain link; a child
    vh::Label* levelLabel = nullptr;              // plain link; a child
    vh::Sprite* secondPulse = nullptr;            // plain link; a child, starts 1 s after the first
    int shownGold = 0;
    int shownStone = 0;
    Tab selected = Tab::WEAPON;
};
