#include "bot/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "battle/Arrow.h"
#include "battle/Bow.h"
#include "battle/MagicButton.h"
#include "battle/MapCellGroup.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Panel.h"
#include "battle/StartPopWindow.h"
#include "battle/StartWeaponItem.h"
#include "battle/Wall.h"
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
// The cell grid, design units before VisRect::mScaleY: cells of CELL_SIZE, rows from GRID_BOTTOM up to
// GRID_TOP (see MapCellGroup).
constexpr float CELL_SIZE = 100;
constexpr float GRID_BOTTOM = 100;
constexpr float GRID_TOP = GRID_BOTTOM + MapCellGroup::ROWS * CELL_SIZE;

void sendTouch(vh::TouchPhase phase, const vh::Vec2& point) {
    vh::Director::getInstance()->getEventDispatcher()->queueTouch(phase, point);
}
}  // namespace

AutoPlayer* AutoPlayer::create(MonsterGroup* group, Panel* hud, Wall* wall, MapCellGroup* cells) {
    auto* player = new AutoPlayer();
    if (!player->init(group, hud, wall, cells)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool AutoPlayer::init(MonsterGroup* group, Panel* newHud, Wall* newWall, MapCellGroup* newCells) {
    if (!Node::init()) {
        return false;
    }
    monsterGroup = group;
    hud = newHud;
    wall = newWall;
    cells = newCells;
    scheduleUpdate();
    return true;
}

void AutoPlayer::update(float) {
    // Without touches the battle is KeyPlayer's.
    if (!Autoplay::isEnabled() || Autoplay::getHand() != Autoplay::Hand::TOUCH || Param::isGameEnd) {
        lift();
        return;
    }
    if (pickSpell() || pressStart()) {
        return;
    }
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
    Monster* target = chooseTarget();
    if (target == nullptr) {
        lift();
        return;
    }
    hold(leadPoint(*target, observedSpeed(*target)));
}

bool AutoPlayer::pickSpell() {
    if (cardPressed) {
        // A tap: up where it went down, one frame later, so the window takes it for a tap, not a drag.
        sendTouch(vh::TouchPhase::ENDED, cardPoint);
        cardPressed = false;
        return true;
    }
    if (!Autoplay::picksSpells() || selection == nullptr || Game::isStarted() || !selection->isVisible()) {
        return false;
    }
    int equipped = 0;
    const StartWeaponItem* best = nullptr;
    const vh::Size screen = vh::Director::getInstance()->getVisibleSize();
    const vh::Vec2 origin = vh::Director::getInstance()->getVisibleOrigin();
    for (const SpellRow& row : SPELL_TABLE) {
        const StartWeaponItem* card = selection->getWeaponItem(row.kind);
        if (card == nullptr) {
            continue;
        }
        if (card->isEquiped()) {
            ++equipped;
            continue;
        }
        const vh::Vec2 at = card->getParent()->convertToWorldSpace(card->getPosition());
        const bool shown = at.x > origin.x && at.x < origin.x + screen.width && card->contains(at.x, at.y);
        if (shown && (triedCards & (1 << toInt(row.kind))) == 0 &&
            (best == nullptr || card->getCost() < best->getCost())) {
            best = card;
            cardPoint = at;
        }
    }
    if (equipped >= Panel::SLOT_COUNT || best == nullptr) {
        return false;
    }
    triedCards |= 1 << toInt(best->getType());
    sendTouch(vh::TouchPhase::BEGAN, cardPoint);
    cardPressed = true;
    return true;
}

bool AutoPlayer::pressStart() {
    if (Game::isStarted() || startButton == nullptr) {
        return false;
    }
    for (const vh::Node* node = startButton; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    const vh::Vec2 centre = startButton->getParent()->convertToWorldSpace(startButton->getPosition());
    // Down in one frame, up in the next, as a finger would: the button acts on the release.
    sendTouch(startPressed ? vh::TouchPhase::ENDED : vh::TouchPhase::BEGAN, centre);
    startPressed = !startPressed;
    return true;
}

bool AutoPlayer::planSpell(int& slot, vh::Vec2& target) const {
    if (hud == nullptr || wall == nullptr || cells == nullptr) {
        return false;
    }
    // The HUD arms a slot against the shown mana and the wall pays from the real one.
    const int mana = std::min(wall->getMana(), wall->getManaPoint());
    for (int s = 0; s < Panel::SLOT_COUNT; ++s) {
        const MagicButton* button = hud->getMagicButton(s);
        const SpellKind kind = button->getType();
        if (kind == SpellKind::NONE || mana < button->getCost()) {
            continue;
        }
        if (isTargetedSpell(kind)) {
            const SigMagic* record = MagicData::getInstance()->getMagicData(kind);
            const float radius =
                VisRect::genSceneLength(static_cast<float>(record ? record->effectRadius : 0));
            const int group = densestGroup(radius, target);
            if (group >= MIN_GROUP || (group >= 1 && wall->isFullMana())) {
                slot = s;
                return true;
            }
            continue;
        }
        const Monster* nearest = chooseTarget();
        if (nearest != nullptr && cellInFront(*nearest, target)) {
            slot = s;
            return true;
        }
    }
    return false;
}

int AutoPlayer::densestGroup(float radius, vh::Vec2& centre) const {
    int best = 0;
    float bestX = 0;
    const std::vector<Monster*>& monsters = monsterGroup->getMonList();
    for (const Monster* monster : monsters) {
        if (!monster->isOnField()) {
            continue;
        }
        // The spell manager marks monsters by their node position, so the group is counted the same way.
        const vh::Vec2& at = monster->getPosition();
        int count = 0;
        for (const Monster* other : monsters) {
            const vh::Vec2& there = other->getPosition();
            count += other->isOnField() && Game::distance(at.x, at.y, there.x, there.y) < radius ? 1 : 0;
        }
        if (count > best || (count == best && at.x < bestX)) {
            best = count;
            bestX = at.x;
            centre = vh::Vec2(std::max(at.x, Panel::MIN_AIM_X), at.y);
        }
    }
    return best;
}

bool AutoPlayer::cellInFront(const Monster& monster, vh::Vec2& point) const {
    const float s = VisRect::mScaleY;
    const vh::Rect body = monster.getRect();
    const float x = body.getMinX() - CELL_SIZE / 2 * s;
    const float y = std::clamp(body.getMinY() + CELL_SIZE / 4 * s, GRID_BOTTOM * s, GRID_TOP * s - 1);
    // Only the columns near the wall: a monster stopped by a cell further right stands past the
    // screen's edge, out of the arrows' reach.
    const float reachRight = MapCellGroup::LEFT_X + CELL_REACH_COLUMNS * CELL_SIZE * s;
    if (x < MapCellGroup::LEFT_X || x >= reachRight || cells->checkMeetCell(x, y) != nullptr) {
        return false;
    }
    point = vh::Vec2(x, y);
    return true;
}

void AutoPlayer::startSpell(int slot, const vh::Vec2& target) {
    if (holding) {
        sendTouch(vh::TouchPhase::ENDED, touchPoint);
        lastTarget = nullptr;
    }
    spellSlotPoint = hud->getMagicButton(slot)->getPosition();
    spellTarget = target;
    touchPoint = spellSlotPoint;
    sendTouch(vh::TouchPhase::BEGAN, touchPoint);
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
    nextSpellAt = Game::getGameTime() + SPELL_GAP_MS;
}

Monster* AutoPlayer::chooseTarget() const {
    Monster* nearest = nullptr;
    float nearestX = 0;
    for (Monster* monster : monsterGroup->getMonList()) {
        const vh::Rect rect = monster->getRect();
        // Arrows fly right from the bow, so a monster that has passed it is out of reach.
        if (!monster->isOnField() || rect.getMaxX() <= Bow::BOW_X) {
            continue;
        }
        if (nearest == nullptr || rect.getMinX() < nearestX) {
            nearest = monster;
            nearestX = rect.getMinX();
        }
    }
    return nearest;
}

float AutoPlayer::observedSpeed(const Monster& target) {
    const int span = Game::getLastSpanTime();
    const float x = target.getMonsterX();
    float speed = 0;
    if (&target == lastTarget && span > 0) {
        // Pushed back or standing: no lead.
        speed = std::max(0.0f, (lastTargetX - x) * 1000 / static_cast<float>(span));
    }
    lastTarget = &target;
    lastTargetX = x;
    return speed;
}

vh::Vec2 AutoPlayer::leadPoint(const Monster& target, float speed) {
    const vh::Vec2 bow(Bow::BOW_X, Bow::BOW_Y * VisRect::mScaleY);
    const vh::Vec2 centre(target.getCenterX(), target.getCenterY());
    vh::Vec2 aim = centre;
    for (int i = 0; i < LEAD_ITERATIONS; ++i) {
        const float flightSeconds = aim.distance(bow) / Arrow::SPEED;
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
