/*
 * Works through the research hub by itself, one small step per frame. update is the driver: it
 * first finishes a touch that tap began, then waits out the idle frames, and only then picks the
 * next action. While step is ARROWS, chooseArrow supplies the point to tap; once it finds nothing,
 * stepSpells takes over for good, since no step leads back to ARROWS. Prices and funds are read
 * afresh before each purchase, so one purchase shapes the next choice.
 */
#include "menus/HubPlayer.h"

#include <algorithm>
#include <string>

#include "core/Param.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "menus/MagicItem.h"
#include "menus/MagicItemDetail.h"
#include "menus/MagicItemZone.h"
#include "menus/Research.h"
#include "menus/WeaponItem.h"
#include "menus/WeaponItemZone.h"
#include "platform/Autoplay.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Director.h"
#include "vh/ui/Button.h"

namespace {

constexpr int TOP_LEVEL = 9;
constexpr int TOP_SPELL_LEVEL = 8;   // stored spell level at which the upgrade button hides
constexpr int SLOT_COUNT = 5;        // battle spell slots, save keys magicbtn1_type .. magicbtn5_type
constexpr int STRENGTH_ABILITY = 0;  // ArrowData ability index of the damage skill

void sendTouch(vh::TouchPhase phase, const vh::Vec2& point) {
    vh::Director::getInstance()->getEventDispatcher()->queueTouch(phase, point);
}

// True when node and all its parents are visible and its centre is on the screen; the centre in point.
bool onScreen(const vh::Node* node, vh::Vec2& point) {
    for (const vh::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    const vh::Size size = node->getContentSize();
    // Written even when the centre turns out to lie off the screen, so a caller may use point only
    // after a true result.
    point = node->convertToWorldSpace(vh::Vec2(size.width / 2, size.height / 2));
    const vh::Size screen = vh::Director::getInstance()->getVisibleSize();
    const vh::Vec2 origin = vh::Director::getInstance()->getVisibleOrigin();
    return point.x > origin.x && point.y > origin.y && point.x < origin.x + screen.width &&
           point.y < origin.y + screen.height;
}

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
    // A null hub is refused here because the later steps follow research without checking it.
    if (!Node::init() || hub == nullptr) {
        return false;
    }
    research = hub;
    scheduleUpdate();
    return true;
}

int HubPlayer::chooseArrow(vh::Vec2& point) const {
    const ArrowData* table = ArrowData::getInstance();
    const int strength = ItemLevel::getLevel(ItemLevel::STRENGTH);
    int best = -1;
    // Lower than any ratio computed below, so the first panel that passes the checks is taken.
    double bestRatio = -1;
    int bestCost = 0;
    for (int kind = 0; kind < WeaponItemZone::KIND_COUNT; ++kind) {
        const WeaponItem* item = research->getWeaponZone()->getItem(kind);
        if (item == nullptr || item->isLocked() || item->getLevel() >= TOP_LEVEL) {
            continue;
        }
        const int cost = item->getCost();
        // Looks one level ahead; the TOP_LEVEL check above keeps the level asked for at 9 or
        // lower.
        const int granted = table->getAbility(kind, item->getLevel() + 1, STRENGTH_ABILITY);
        // Passing over a cost of zero or less also keeps the division below valid.
        if (cost <= 0 || cost > Param::gold || granted < strength) {
            continue;
        }
        // A kind at level 0 is bought with its unlock button, later levels with the upgrade
        // button.
        const vh::Node* button = item->getLevel() == 0
                                     ? static_cast<const vh::Node*>(item->getUnlockButton())
                                     : static_cast<const vh::Node*>(item->getUpgradeButton());
        // Kept apart from point, because onScreen may write the centre of a button it rejects,
        // while point must stay with the best kind so far.
        vh::Vec2 centre;
        if (button == nullptr || !onScreen(button, centre)) {
            continue;
        }
        // Damage per gold; a level that adds no damage still counts a little, so the cheapest is kept.
        const double ratio = (granted - strength + 0.01) / cost;
        // With strength 3, a level granting 5 for 200 gold scores 2.01 / 200 = 0.01005 and one
        // granting 3 for 100 gold scores 0.01 / 100 = 0.0001, so the first wins. On a full tie the
        // earlier, lower kind stays.
        if (ratio > bestRatio || (ratio == bestRatio && cost < bestCost)) {
            best = kind;
            bestRatio = ratio;
            bestCost = cost;
            point = centre;
        }
    }
    return best;
}

void HubPlayer::update(float /*dt*/) {
    // Comes before the Autoplay check, so a touch that is down gets its release even if Autoplay
    // is switched off in between.
    if (pressed) {
        // Up one frame after down, as a finger would: the button acts on the release.
        sendTouch(vh::TouchPhase::ENDED, pressPoint);
        pressed = false;
        ++bought;
        // A tap thus takes four frames, one down, one up and two idle, and the next choice falls
        // on the fifth.
        idleFrames = 2;
        return;
    }
    if (idleFrames > 0) {
        --idleFrames;
        return;
    }
    if (!Autoplay::isEnabled()) {
        return;
    }
    if (step == Step::ARROWS) {
        vh::Vec2 point;
        if (chooseArrow(point) >= 0) {
            tap(point);
        } else {
            step = Step::SPELL_TAB;
        }
        return;
    }
    stepSpells();
}

void HubPlayer::tap(const vh::Vec2& point) {
    pressPoint = point;
    sendTouch(vh::TouchPhase::BEGAN, pressPoint);
    pressed = true;
}

// Empty slots (0), kinds out of range and repeats are dropped before sorting. Slots 4, 2, 4, 0, 7
// give 4, 2, 7; with spell 4 at level 3 and the others at level 1 the result is 2, 7, 4. The order
// is fixed once and does not change as levels rise.
std::vector<int> HubPlayer::castSpells() {
    std::vector<int> kinds;
    vh::UserDefault* store = vh::UserDefault::getInstance();
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        const int kind = store->getIntegerForKey(("magicbtn" + std::to_string(slot) + "_type").c_str(), 0);
        if (kind >= 1 && kind <= MagicItemZone::KIND_COUNT &&
            std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    auto level = [](int kind) { return ItemLevel::getLevel(ItemLevel::FIRST_SPELL + kind - 1); };
    std::stable_sort(kinds.begin(), kinds.end(),
                     [&](int a, int b) { return level(a) < level(b) || (level(a) == level(b) && a < b); });
    return kinds;
}

// Makes at most one tap per call and sets the following step at once. The release and the idle
// frames pass before the next call, so the hub can react to the tap first.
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
                tap(point);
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
                tap(point);
            }
            return;
        }
        case Step::SPELL_BUY: {
            const MagicItemDetail* detail = zone->getDetail();
            // Guards against raising the wrong spell: if the cell could not be tapped, the panel
            // may still show another kind, and this one is then passed over.
            const bool shown = detail->getType() == spells[spellIndex];
            if (shown && detail->getStoredLevel() < TOP_SPELL_LEVEL && detail->getPrice() > 0 &&
                detail->getPrice() <= Param::stone && onScreen(detail->getUpgradeButton(), point)) {
                // The step stays at SPELL_BUY, so the same spell is raised level by level until
                // one of the checks fails.
                tap(point);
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
