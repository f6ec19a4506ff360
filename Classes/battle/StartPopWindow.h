#pragma once

#include <vector>

#include "battle/BattleTouchTarget.h"
#include "data/SpellKind.h"
#include "vh/scene/Layer.h"
#include "vh/ui/ListView.h"

class BattleEvents;
class StartWeaponItem;
namespace vh {
class Label;
namespace ui {
class Button;
}
}  // namespace vh

// The pre-battle spell selection, shown over the paused battlefield until its start button is pressed:
// a horizontally scrolling row of ten cards (spell kinds 1..10) that shows three whole cards at rest, arrows
// that glide the row to either end, a page label, and the start button, which starts the battle
// (BattleEvents::gamestart). Tapping a card asks the HUD, through the battle (BattleEvents::spellCardTapped),
// to equip its spell into a slot or take it out (saved at once); a touch that moved 10 design units or more
// between start and end was a drag of the row and equips nothing. The HUD keeps exactly the cards of the
// spells in its slots marked: each slot's change reaches the battle (BattleEvents::spellEquipped), which
// calls markCard. The window knows nothing of the HUD. As a battle touch target it takes the touches that
// begin on the row while it is visible, so touches elsewhere still reach the HUD.
class StartPopWindow : public vh::Layer, public BattleTouchTarget {
  public:
    static constexpr float DRAG_DISTANCE = 10;  // design units

    // The window of the battle behind `battle` (plain link; it must outlive the window); auto-released,
    // null on failure.
    static StartPopWindow* create(BattleEvents* battle);
    bool init(BattleEvents* battle);

    // The card of spell kind `kind` (plain link); null for NONE or a kind outside the table.
    StartWeaponItem* getWeaponItem(SpellKind kind) const;
    // Marks (`equipped`) or unmarks the card of `kind`; nothing for a kind without a card.
    void markCard(SpellKind kind, bool equipped);

    // BattleTouchTarget: the battle scene passes the touches it routes here.
    bool touchBegan(const vh::Vec2& location) override;
    void touchMoved(const vh::Vec2& location) override;
    void touchEnded(const vh::Vec2& location) override;
    // Does nothing: a moving finger only scrolls the row, which the list does by itself.
    void touchmoved(const vh::Vec2& location);

    // Button callbacks; each acts on the touch-ended event only.
    void TouchEvent_startBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_leftBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_rightBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    // The row's scroll events: keeps the page label ("1/3" to "3/3", by thirds of the scroll range) in
    // step with the row.
    void selectedItemEventScrollView(vh::Ref* sender, vh::ui::ScrollView::EventType type);
    // The row's item selection: no effect on the game.
    void selectedItemEvent(vh::Ref* sender, vh::ui::ListView::EventType type);

    vh::ui::ListView* getCardList() const { return cardList; }
    vh::ui::Button* getStartButton() const { return startButton; }
    vh::Label* getPageLabel() const { return pageLabel; }

  private:
    StartPopWindow() = default;
    bool createBackground();
    bool createCards();
    bool createButtons();
    vh::ui::Button* makeButton(const char* normal, const char* pressed, const vh::Vec2& position);

    BattleEvents* battle = nullptr;       // plain link
    std::vector<StartWeaponItem*> cards;  // kinds 1..10; plain links, children of the row's items
    vh::ui::ListView* cardList = nullptr;
    vh::ui::Button* startButton = nullptr;
    vh::Label* pageLabel = nullptr;
    float touchStartX = 0;
    float touchStartY = 0;
};
