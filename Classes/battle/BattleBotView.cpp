/*
 * Answers a built-in player's questions by reading the battle's objects at the moment of the call,
 * keeping no copy of their state. Each answer first allows for a missing part and then falls back
 * to zero, false or a default sight. The see methods that return a bool fill their output only
 * when they return true, so callers must check the result before using it.
 */
#include "battle/BattleBotView.h"

#include <algorithm>

#include "battle/AimMark.h"
#include "battle/Arrow.h"
#include "battle/BowPlace.h"
#include "battle/MagicButton.h"
#include "battle/MapCellGroup.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Panel.h"
#include "battle/StartPopWindow.h"
#include "battle/StartWeaponItem.h"
#include "battle/Wall.h"
#include "core/VisRect.h"
#include "vh/ui/Button.h"

// Counts the whole list, including monsters that seeMonster will refuse, so this is a bound for
// indexes and not the number of visible monsters.
int BattleBotView::getMonsterCount() const {
    return parts.monsters != nullptr ? static_cast<int>(parts.monsters->getMonList().size()) : 0;
}

bool BattleBotView::seeMonster(int index, MonsterSight& sight) const {
    // This also covers a missing monster group, whose count is 0, so the list below is never
    // reached through a null link.
    if (index < 0 || index >= getMonsterCount()) {
        return false;
    }
    const Monster* monster = parts.monsters->getMonList()[static_cast<size_t>(index)];
    // False here means only that this index has nothing to show; later indexes may still hold
    // monsters on the field.
    if (!monster->isOnField()) {
        return false;
    }
    sight.id = monster;
    sight.position = monster->getPosition();
    sight.body = monster->getRect();
    sight.centre = vh::Vec2(monster->getCenterX(), monster->getCenterY());
    sight.walkX = monster->getMonsterX();
    return true;
}

vh::Vec2 BattleBotView::getBowPoint() const {
    return {BowPlace::X, BowPlace::Y * VisRect::mScaleY};
}

float BattleBotView::getArrowSpeed() const {
    return static_cast<float>(Arrow::SPEED);
}

bool BattleBotView::canCast() const {
    return parts.hud != nullptr && parts.wall != nullptr && parts.cells != nullptr;
}

int BattleBotView::getSlotCount() const {
    return parts.hud != nullptr ? Panel::SLOT_COUNT : 0;
}

BattleView::SlotSight BattleBotView::seeSlot(int slot) const {
    SlotSight sight;
    // With no HUD or no button the sight keeps its default values, so the caller gets a valid
    // result in either case.
    const MagicButton* button = parts.hud != nullptr ? parts.hud->getMagicButton(slot) : nullptr;
    if (button != nullptr) {
        sight.kind = button->getType();
        sight.cost = button->getCost();
        sight.point = button->getPosition();
    }
    return sight;
}

int BattleBotView::getMana() const {
    // Reports the smaller of the wall's two mana figures: 80 and 65 give 65.
    return parts.wall != nullptr ? std::min(parts.wall->getMana(), parts.wall->getManaPoint()) : 0;
}

bool BattleBotView::isManaFull() const {
    return parts.wall != nullptr && parts.wall->isFullMana();
}

float BattleBotView::getMinAimX() const {
    return Panel::MIN_AIM_X;
}

BattleView::GridSight BattleBotView::seeGrid() const {
    GridSight grid;
    // Without a grid the sight keeps its defaults.
    if (parts.cells != nullptr) {
        grid.left = MapCellGroup::LEFT_X;
        grid.rows = MapCellGroup::ROWS;
    }
    return grid;
}

bool BattleBotView::isCellTaken(const vh::Vec2& point) const {
    return parts.cells != nullptr && parts.cells->checkMeetCell(point.x, point.y) != nullptr;
}

bool BattleBotView::isSelectionShown() const {
    // Looks at the window's own flag only, unlike seeStartButton, which also checks the parents.
    return parts.selection != nullptr && parts.selection->isVisible();
}

bool BattleBotView::seeCard(SpellKind kind, CardSight& card) const {
    // A missing window and a missing card both end as null, so one test below handles the two.
    const StartWeaponItem* item = parts.selection != nullptr ? parts.selection->getWeaponItem(kind) : nullptr;
    if (item == nullptr) {
        return false;
    }
    card.equipped = item->isEquiped();
    card.cost = item->getCost();
    card.point = item->getParent()->convertToWorldSpace(item->getPosition());
    // Asked at the very point reported above, so the caller learns whether a tap there would land
    // on the card.
    card.takesTouch = item->contains(card.point.x, card.point.y);
    return true;
}

bool BattleBotView::seeStartButton(vh::Vec2& point) const {
    const vh::Node* button = parts.selection != nullptr ? parts.selection->getStartButton() : nullptr;
    if (button == nullptr) {
        return false;
    }
    // One hidden ancestor is enough to take the button off the screen, so every level must be
    // visible before its point is given out.
    for (const vh::Node* node = button; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    point = button->getParent()->convertToWorldSpace(button->getPosition());
    return true;
}

vh::Vec2 BattleBotView::getAimMark() const {
    // Without a mark the answer is the origin, which a caller cannot tell from a mark standing
    // there.
    return parts.aim != nullptr ? parts.aim->getPosition() : vh::Vec2::ZERO;
}
