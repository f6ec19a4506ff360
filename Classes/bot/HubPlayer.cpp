#include "bot/HubPlayer.h"

#include <algorithm>

#include "battle/Panel.h"
#include "bot/Autoplay.h"
#include "bot/ScreenPoint.h"
#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "data/SpellTable.h"
#include "menus/MagicItem.h"
#include "menus/MagicItemDetail.h"
#include "menus/MagicItemZone.h"
#include "menus/Research.h"
#include "menus/WeaponItem.h"
#include "menus/WeaponItemZone.h"
#include "vh/ui/Button.h"
#include "vh/ui/ListView.h"

using ScreenPoint::centreOf;
using ScreenPoint::inside;
using ScreenPoint::onScreen;

namespace {

constexpr int TAP_SETTLE_FRAMES = 2;    // after a tap, so the panels show the purchase first
constexpr int DRAG_SETTLE_FRAMES = 24;  // after a drag: a bounce back at an end of the list takes 0.3 s
constexpr int DRAG_MOVES = 8;           // frames over which the finger travels
// Frames the finger rests before it lifts: the list glides on only with the speed of the moves of the
// last 0.1 s, so a finger resting longer than that leaves the list where it lies.
constexpr int DRAG_REST_FRAMES = 8;
constexpr float DRAG_REACH = 0.4f;    // longest drag, in list widths, so the finger stays on the list
constexpr float DRAG_HEIGHT = 0.85f;  // where the finger presses, in list heights: above the buy buttons

}  // namespace

HubPlayer* HubPlayer::create(Research* hub) {
    auto* player = new HubPlayer();
    if (!player->init(hub)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool HubPlayer::init(Research* hub) {
    if (!Node::init() || hub == nullptr) {
        return false;
    }
    research = hub;
    scheduleUpdate();
    return true;
}

int HubPlayer::chooseArrow() const {
    const ArrowData* table = ArrowData::getInstance();
    const int strength = ItemLevel::getLevel(ItemLevel::STRENGTH);
    int best = -1;
    double bestRatio = -1;
    int bestCost = 0;
    for (int kind = 0; kind < WeaponItemZone::KIND_COUNT; ++kind) {
        const WeaponItem* item = research->getWeaponZone()->getItem(kind);
        if (item == nullptr || item->isLocked() || item->getLevel() >= WeaponItem::MAX_LEVEL) {
            continue;
        }
        const int cost = item->getCost();
        const int granted = table->getAbility(kind, item->getLevel() + 1, ArrowData::STRENGTH);
        if (cost <= 0 || cost > Param::gold || granted < strength) {
            continue;
        }
        // Damage per gold; a level that adds no damage still counts a little, so the cheapest is kept.
        const double ratio = (granted - strength + 0.01) / cost;
        if (ratio > bestRatio || (ratio == bestRatio && cost < bestCost)) {
            best = kind;
            bestRatio = ratio;
            bestCost = cost;
        }
    }
    return best;
}

const vh::Node* HubPlayer::buyButton(int kind) const {
    const WeaponItem* item = research->getWeaponZone()->getItem(kind);
    return item->getLevel() == 0 ? static_cast<const vh::Node*>(item->getUnlockButton())
                                 : static_cast<const vh::Node*>(item->getUpgradeButton());
}

bool HubPlayer::buyButtonInView(int kind, vh::Vec2& point) const {
    const vh::Node* button = buyButton(kind);
    const vh::ui::ListView* list = research->getWeaponZone()->getList();
    return button != nullptr && onScreen(button, point) &&
           inside(point, list->convertToWorldSpace(vh::Vec2(0, 0)), list->getContentSize());
}

bool HubPlayer::isDone() const {
    return finger.isIdle() && (step == Step::DONE || !Autoplay::shops());
}

void HubPlayer::update(float /*dt*/) {
    if (finger.step()) {
        return;
    }
    if (!Autoplay::isEnabled() || !Autoplay::shops()) {
        return;
    }
    if (step == Step::ARROWS) {
        stepArrows();
    } else {
        stepSpells();
    }
}

void HubPlayer::stepArrows() {
    const int kind = chooseArrow();
    vh::Vec2 point;
    if (kind < 0) {
        step = Step::SPELL_TAB;
    } else if (buyButtonInView(kind, point)) {
        finger.tap(point, TAP_SETTLE_FRAMES);
        ++bought;
        dragsLeft = MAX_DRAGS;
    } else if (dragsLeft > 0) {
        --dragsLeft;
        dragListTowards(centreOf(buyButton(kind)));
    } else {
        step = Step::SPELL_TAB;
    }
}

void HubPlayer::dragListTowards(const vh::Vec2& button) {
    const vh::ui::ListView* list = research->getWeaponZone()->getList();
    const vh::Size size = list->getContentSize();
    const vh::Vec2 from = list->convertToWorldSpace(vh::Vec2(size.width / 2, size.height * DRAG_HEIGHT));
    // The finger moves the list's content with it: left to bring a panel on the right into view.
    const float reach = size.width * DRAG_REACH;
    const float travel = std::clamp(from.x - button.x, -reach, reach);
    finger.dragAcross(from, travel, DRAG_MOVES, DRAG_REST_FRAMES, DRAG_SETTLE_FRAMES);
}

std::vector<SpellKind> HubPlayer::castSpells() {
    std::vector<SpellKind> kinds;
    GameSaveManage* save = GameSaveManage::getInstance();
    for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
        const SpellKind kind =
            spellKindOf(save->loadData(static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot), 0));
        if (kind != SpellKind::NONE && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    auto level = [](SpellKind kind) { return ItemLevel::getLevel(spellLevelIndex(kind)); };
    std::stable_sort(kinds.begin(), kinds.end(), [&](SpellKind a, SpellKind b) {
        return level(a) < level(b) || (level(a) == level(b) && toInt(a) < toInt(b));
    });
    return kinds;
}

void HubPlayer::stepSpells() {
    vh::Vec2 point;
    MagicItemZone* zone = research->getMagicZone();
    switch (step) {
        case Step::SPELL_TAB: {
            spells = castSpells();
            spellIndex = 0;
            step = spells.empty() ? Step::DONE : Step::SPELL_CELL;
            vh::Node* tab = research->getTabButton(Research::Tab::MAGIC);
            if (!spells.empty() && tab != nullptr && onScreen(tab, point)) {
                finger.tap(point, TAP_SETTLE_FRAMES);
            }
            return;
        }
        case Step::SPELL_CELL: {
            if (spellIndex >= spells.size()) {
                step = Step::DONE;
                return;
            }
            const MagicItem* cell = zone->getCell(spells[spellIndex]);
            step = Step::SPELL_BUY;
            if (cell != nullptr && onScreen(cell, point)) {
                finger.tap(point, TAP_SETTLE_FRAMES);
            }
            return;
        }
        case Step::SPELL_BUY: {
            const MagicItemDetail* detail = zone->getDetail();
            const bool selected = detail->getType() == spells[spellIndex];
            if (selected && detail->getStoredLevel() < MagicItemDetail::MAX_STORED_LEVEL &&
                detail->getPrice() > 0 && detail->getPrice() <= Param::stone &&
                onScreen(detail->getUpgradeButton(), point)) {
                finger.tap(point, TAP_SETTLE_FRAMES);
                ++bought;
            } else {
                ++spellIndex;
                step = Step::SPELL_CELL;
            }
            return;
        }
        case Step::ARROWS:
        case Step::DONE:
            return;
    }
}
