#include "bot/HubPlayer.h"

#include <algorithm>

#include "bot/Autoplay.h"
#include "bot/ScreenPoint.h"
#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "core/UpgradeService.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "data/SpellTable.h"
#include "vh/scene/Node.h"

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

HubPlayer* HubPlayer::create(const HubView* hub) {
    auto* player = new HubPlayer();
    if (!player->init(hub)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool HubPlayer::init(const HubView* shown) {
    if (!Node::init() || shown == nullptr) {
        return false;
    }
    hub = shown;
    scheduleUpdate();
    return true;
}

int HubPlayer::chooseArrow() const {
    const ArrowData* table = ArrowData::getInstance();
    const int strength = ItemLevel::getLevel(ItemLevel::STRENGTH);
    int best = -1;
    double bestRatio = -1;
    int bestCost = 0;
    for (int kind = 0; kind < hub->getArrowKindCount(); ++kind) {
        HubView::ArrowSight item;
        if (!hub->seeArrow(kind, item) || item.locked || item.level >= UpgradeService::ARROW_MAX_LEVEL) {
            continue;
        }
        const int cost = item.cost;
        const int granted = table->getAbility(kind, item.level + 1, ArrowData::STRENGTH);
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
    HubView::ArrowSight item;
    return hub->seeArrow(kind, item) ? item.buyButton : nullptr;
}

bool HubPlayer::buyButtonInView(int kind, vh::Vec2& point) const {
    const vh::Node* button = buyButton(kind);
    const vh::Node* list = hub->getArrowList();
    return button != nullptr && list != nullptr && onScreen(button, point) &&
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
    const vh::Node* list = hub->getArrowList();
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
    // The battle slots as the save store holds them, one key each.
    for (int id = SAVE_MAGICBTN1_TYPE; id <= SAVE_MAGICBTN5_TYPE; ++id) {
        const SpellKind kind = spellKindOf(save->loadData(static_cast<GAME_SAVE_ID>(id), 0));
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
    switch (step) {
        case Step::SPELL_TAB: {
            spells = castSpells();
            spellIndex = 0;
            step = spells.empty() ? Step::DONE : Step::SPELL_CELL;
            const vh::Node* tab = hub->getSpellTab();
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
            const vh::Node* cell = hub->getSpellCell(spells[spellIndex]);
            step = Step::SPELL_BUY;
            if (cell != nullptr && onScreen(cell, point)) {
                finger.tap(point, TAP_SETTLE_FRAMES);
            }
            return;
        }
        case Step::SPELL_BUY: {
            const HubView::SpellSight detail = hub->seeSelectedSpell();
            const bool selected = detail.kind == spells[spellIndex];
            if (selected && detail.storedLevel < UpgradeService::SPELL_MAX_STORED_LEVEL && detail.price > 0 &&
                detail.price <= Param::stone && detail.buyButton != nullptr &&
                onScreen(detail.buyButton, point)) {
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
