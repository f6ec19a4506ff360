/*
 * Turns what the view shows into touches, at most one step of play per frame. update() tries the
 * selection window first, then a spell gesture under way, then a new spell, and last the bow; the
 * first that applies ends the frame. All of them share one finger, tracked by holding, touchPoint
 * and gesture, so a spell has to end the bow's touch before it begins its own. The last target and
 * its x are carried between frames to measure walking speed.
 */
#include "bot/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Game.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellTable.h"
#include "vh/input/EventDispatcher.h"
#include "vh/scene/Director.h"

namespace {
// Refinements of the flight time; each closes most of the remaining error.
constexpr int LEAD_ITERATIONS = 4;
// The cell grid, design units before VisRect::mScaleY: cells of CELL_SIZE, rows from GRID_BOTTOM up
// (see MapCellGroup).
constexpr float CELL_SIZE = 100;
constexpr float GRID_BOTTOM = 100;

void sendTouch(vh::TouchPhase phase, const vh::Vec2& point) {
    vh::Director::getInstance()->getEventDispatcher()->queueTouch(phase, point);
}
}  // namespace

AutoPlayer* AutoPlayer::create(const BattleView* view) {
    auto* player = new AutoPlayer();
    if (!player->init(view)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool AutoPlayer::init(const BattleView* battle) {
    if (!Node::init() || battle == nullptr) {
        return false;
    }
    view = battle;
    scheduleUpdate();
    return true;
}

void AutoPlayer::update(float) {
    // Without touches the battle is KeyPlayer's.
    if (!Autoplay::isEnabled() || Autoplay::getHand() != Autoplay::Hand::TOUCH || Param::isGameEnd) {
        lift();
        return;
    }
    // pressStart() is reached only in a frame in which no card is pressed or released, so the two
    // taps never mix.
    if (pickSpell() || pressStart()) {
        return;
    }
    // A pause leaves the finger where it is: holding and gesture keep their values and the next
    // unpaused frame goes on from them.
    if (Game::isPaused()) {
        return;
    }
    if (gesture != Gesture::NONE) {
        continueSpell();
        return;
    }
    int slot = 0;
    vh::Vec2 spellPoint;
    if (Game::getGameTime() >= nextSpellAt && planSpell(slot, spellPoint)) {
        startSpell(slot, spellPoint);
        return;
    }
    BattleView::MonsterSight target;
    if (!chooseTarget(target)) {
        lift();
        return;
    }
    // observedSpeed() overwrites the remembered position, so it may run only once per frame; a
    // second call would measure no movement.
    hold(leadPoint(target, observedSpeed(target)));
}

bool AutoPlayer::pickSpell() {
    // Tested before the window's state, so that the release follows the press whatever the window
    // shows by then.
    if (cardPressed) {
        // A tap: up where it went down, one frame later, so the window takes it for a tap, not a drag.
        sendTouch(vh::TouchPhase::ENDED, cardPoint);
        cardPressed = false;
        return true;
    }
    if (!Autoplay::picksSpells() || Game::isStarted() || !view->isSelectionShown()) {
        return false;
    }
    int equipped = 0;
    SpellKind bestKind = SpellKind::NONE;
    int bestCost = 0;
    const vh::Size screen = vh::Director::getInstance()->getVisibleSize();
    const vh::Vec2 origin = vh::Director::getInstance()->getVisibleOrigin();
    for (const SpellRow& row : SPELL_TABLE) {
        BattleView::CardSight card;
        if (!view->seeCard(row.kind, card)) {
            continue;
        }
        if (card.equipped) {
            ++equipped;
            continue;
        }
        const vh::Vec2& at = card.point;
        const bool shown = at.x > origin.x && at.x < origin.x + screen.width && card.takesTouch;
        // The bit test keeps a tapped card from being chosen again even if the tap did not equip
        // it, so the picking comes to an end. Kind 3, for example, uses 1 << 3, the value 8.
        if (shown && (triedCards & (1 << toInt(row.kind))) == 0 &&
            (bestKind == SpellKind::NONE || card.cost < bestCost)) {
            bestKind = row.kind;
            bestCost = card.cost;
            cardPoint = at;
        }
    }
    if (equipped >= view->getSlotCount() || bestKind == SpellKind::NONE) {
        return false;
    }
    triedCards |= 1 << toInt(bestKind);
    sendTouch(vh::TouchPhase::BEGAN, cardPoint);
    cardPressed = true;
    return true;
}

bool AutoPlayer::pressStart() {
    vh::Vec2 centre;
    if (Game::isStarted() || !view->seeStartButton(centre)) {
        return false;
    }
    // Down in one frame, up in the next, as a finger would: the button acts on the release.
    sendTouch(startPressed ? vh::TouchPhase::ENDED : vh::TouchPhase::BEGAN, centre);
    startPressed = !startPressed;
    return true;
}

bool AutoPlayer::planSpell(int& slot, vh::Vec2& target) {
    if (!view->canCast()) {
        return false;
    }
    const int mana = view->getMana();
    for (int s = 0; s < view->getSlotCount(); ++s) {
        const BattleView::SlotSight button = view->seeSlot(s);
        if (button.kind == SpellKind::NONE || mana < button.cost) {
            continue;
        }
        if (isTargetedSpell(button.kind)) {
            const SigMagic* record = MagicData::getInstance()->getMagicData(button.kind);
            const float radius =
                VisRect::genSceneLength(static_cast<float>(record ? record->effectRadius : 0));
            // densestGroup() writes target even when the group is then refused, so target has a
            // meaning only when this method returns true.
            const int group = densestGroup(radius, target);
            if (group >= MIN_GROUP || (group >= 1 && view->isManaFull())) {
                slot = s;
                return true;
            }
            continue;
        }
        BattleView::MonsterSight nearest;
        if (chooseTarget(nearest) && cellInFront(nearest, target)) {
            slot = s;
            return true;
        }
    }
    return false;
}

int AutoPlayer::densestGroup(float radius, vh::Vec2& centre) {
    // The spell manager marks monsters by their node position, so the group is counted the same way.
    fieldPoints.clear();
    BattleView::MonsterSight monster;
    for (int i = 0; i < view->getMonsterCount(); ++i) {
        if (view->seeMonster(i, monster)) {
            fieldPoints.push_back(monster.position);
        }
    }
    int best = 0;
    float bestX = 0;
    for (const vh::Vec2& at : fieldPoints) {
        int count = 0;
        for (const vh::Vec2& there : fieldPoints) {
            // A monster counts itself at distance 0, so a lone one gives 1; the strict comparison
            // makes a radius of 0 give 0.
            count += Game::distance(at.x, at.y, there.x, there.y) < radius ? 1 : 0;
        }
        // Ties compare the monster's own x, kept in bestX, because centre may have been moved
        // right to the minimum aim x.
        if (count > best || (count == best && at.x < bestX)) {
            best = count;
            bestX = at.x;
            centre = vh::Vec2(std::max(at.x, view->getMinAimX()), at.y);
        }
    }
    return best;
}

bool AutoPlayer::cellInFront(const BattleView::MonsterSight& monster, vh::Vec2& point) const {
    const BattleView::GridSight grid = view->seeGrid();
    if (grid.rows <= 0) {
        return false;
    }
    const float s = VisRect::mScaleY;
    const float gridTop = GRID_BOTTOM + static_cast<float>(grid.rows) * CELL_SIZE;
    const vh::Rect& body = monster.body;
    // Half a cell left of the body and a quarter cell above its bottom: at scale 1 a body starting
    // at (430, 210) gives (380, 235). The clamp keeps y inside the rows; with 3 rows it runs from
    // 100 to 399, since 400 is already the grid's top edge.
    const float x = body.getMinX() - CELL_SIZE / 2 * s;
    const float y = std::clamp(body.getMinY() + CELL_SIZE / 4 * s, GRID_BOTTOM * s, gridTop * s - 1);
    // Only the columns near the wall: a monster stopped by a cell further right stands past the
    // screen's edge, out of the arrows' reach.
    const float reachRight = grid.left + CELL_REACH_COLUMNS * CELL_SIZE * s;
    if (x < grid.left || x >= reachRight || view->isCellTaken(vh::Vec2(x, y))) {
        return false;
    }
    point = vh::Vec2(x, y);
    return true;
}

void AutoPlayer::startSpell(int slot, const vh::Vec2& target) {
    // The bow's touch ends before the slot's begins, both queued in this frame. lastTarget is
    // forgotten because no speed is measured during the gesture: afterwards, several frames of
    // walking would be divided by the span of one.
    if (holding) {
        sendTouch(vh::TouchPhase::ENDED, touchPoint);
        lastTarget = nullptr;
    }
    spellSlotPoint = view->seeSlot(slot).point;
    spellTarget = target;
    touchPoint = spellSlotPoint;
    sendTouch(vh::TouchPhase::BEGAN, touchPoint);
    // Stays true through the whole gesture, so lift() can still end the touch if play stops
    // midway.
    holding = true;
    gesture = Gesture::ON_SLOT;
}

void AutoPlayer::continueSpell() {
    if (gesture == Gesture::ON_SLOT) {
        touchPoint = spellTarget;
        sendTouch(vh::TouchPhase::MOVED, touchPoint);
        gesture = Gesture::AIMED;
        return;
    }
    sendTouch(vh::TouchPhase::ENDED, touchPoint);
    ++spellsCast;
    holding = false;
    gesture = Gesture::NONE;
    // The wait starts at the release: a spell let go at 12000 ms allows the next from 13000 ms.
    nextSpellAt = Game::getGameTime() + SPELL_GAP_MS;
}

bool AutoPlayer::chooseTarget(BattleView::MonsterSight& target) const {
    bool found = false;
    const float bowX = view->getBowPoint().x;
    BattleView::MonsterSight monster;
    for (int i = 0; i < view->getMonsterCount(); ++i) {
        // Arrows fly right from the bow, so a monster that has passed it is out of reach.
        if (!view->seeMonster(i, monster) || monster.body.getMaxX() <= bowX) {
            continue;
        }
        // target is read only once found is true, so the caller may pass it unset; it stays
        // untouched when the result is false.
        if (!found || monster.body.getMinX() < target.body.getMinX()) {
            target = monster;
            found = true;
        }
    }
    return found;
}

float AutoPlayer::observedSpeed(const BattleView::MonsterSight& target) {
    const int span = Game::getLastSpanTime();
    const float x = target.walkX;
    float speed = 0;
    // A new target or a zero span gives 0. Walking lowers x, so a fall from 502 to 500 in 20 ms
    // gives 2 * 1000 / 20 = 100 units per second.
    if (target.id == lastTarget && span > 0) {
        // Pushed back or standing: no lead.
        speed = std::max(0.0f, (lastTargetX - x) * 1000 / static_cast<float>(span));
    }
    lastTarget = target.id;
    lastTargetX = x;
    return speed;
}

vh::Vec2 AutoPlayer::leadPoint(const BattleView::MonsterSight& target, float speed) const {
    const vh::Vec2 bow = view->getBowPoint();
    const vh::Vec2 centre = target.centre;
    vh::Vec2 aim = centre;
    // Flight time depends on the aim and the aim on flight time, so each pass recomputes one from
    // the other. With the bow at x 100, the centre at 600 on the same height, arrow speed 1000 and
    // walking speed 100, aim.x goes 550, 555, 554.5, 554.55.
    for (int i = 0; i < LEAD_ITERATIONS; ++i) {
        const float flightSeconds = aim.distance(bow) / view->getArrowSpeed();
        aim = vh::Vec2(centre.x - speed * flightSeconds, centre.y);
    }
    return aim;
}

void AutoPlayer::hold(const vh::Vec2& point) {
    touchPoint = point;
    sendTouch(holding ? vh::TouchPhase::MOVED : vh::TouchPhase::BEGAN, point);
    holding = true;
}

void AutoPlayer::lift() {
    if (!holding) {
        return;
    }
    // A spell gesture cut short ends on its slot, which casts nothing.
    sendTouch(vh::TouchPhase::ENDED, gesture != Gesture::NONE ? spellSlotPoint : touchPoint);
    gesture = Gesture::NONE;
    holding = false;
    lastTarget = nullptr;
}
