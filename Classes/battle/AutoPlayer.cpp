/*
 * Plays a battle by queueing touches, one decision per frame. While the start button can be
 * pressed it taps that; afterwards it picks a target, estimates its speed, works out a lead point
 * and drags the touch there. The holding flag pairs every aiming touch that begins with one that
 * ends, so aiming touches go through hold and lift only. Speed comes from comparing the target
 * with the previous frame, so the remembered target and its x must be updated together.
 */
#include "battle/AutoPlayer.h"

#include <algorithm>

#include "battle/Arrow.h"
#include "battle/Bow.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "core/Game.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "platform/Autoplay.h"
#include "vh/input/EventDispatcher.h"
#include "vh/scene/Director.h"

namespace {
// Refinements of the flight time; each closes most of the remaining error.
constexpr int LEAD_ITERATIONS = 4;

void sendTouch(vh::TouchPhase phase, const vh::Vec2& point) {
    vh::Director::getInstance()->getEventDispatcher()->queueTouch(phase, point);
}
}  // namespace

AutoPlayer* AutoPlayer::create(MonsterGroup* group) {
    auto* player = new AutoPlayer();
    if (!player->init(group)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool AutoPlayer::init(MonsterGroup* group) {
    if (!Node::init()) {
        return false;
    }
    monsterGroup = group;
    scheduleUpdate();
    return true;
}

void AutoPlayer::update(float) {
    if (!Autoplay::isEnabled() || Param::isGameEnd) {
        lift();
        return;
    }
    // A frame spent on the start button sends no aiming touch, so the two touches do not mix.
    if (pressStart()) {
        return;
    }
    // During a pause the touch stays as it is, neither moved nor lifted.
    if (Game::isPaused()) {
        return;
    }
    Monster* target = chooseTarget();
    if (target == nullptr) {
        lift();
        return;
    }
    hold(leadPoint(*target, observedSpeed(*target)));
}

bool AutoPlayer::pressStart() {
    if (Game::isStarted() || startButton == nullptr) {
        return false;
    }
    // A node's own flag stays true when a parent is hidden, so the whole chain up to the root is
    // checked.
    for (const vh::Node* node = startButton; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    // The button's position is in its parent's space, while touches are sent in world space. The
    // button must therefore have a parent.
    const vh::Vec2 centre = startButton->getParent()->convertToWorldSpace(startButton->getPosition());
    // Down in one frame, up in the next, as a finger would: the button acts on the release.
    sendTouch(startPressed ? vh::TouchPhase::ENDED : vh::TouchPhase::BEGAN, centre);
    startPressed = !startPressed;
    return true;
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
        // The strict comparison keeps the earlier monster of the list when two are equally near.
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
    // A newly chosen target has no earlier x to compare with, so its first frame gives speed 0 and
    // the aim is its centre. The span test also avoids a division by zero. A walk from x 600 to
    // 598.4 in 16 ms gives 1.6 * 1000 / 16 = 100 units per second.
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
    // The flight time depends on the aim point and the aim point on the flight time, so both are
    // refined in turns. For a monster level with the bow, 900 units away and walking at 150, the
    // distance goes 810, 819, 818.1, 818.19.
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
    // The release is sent at the last held point, so the aim does not jump as the finger lifts.
    sendTouch(vh::TouchPhase::ENDED, touchPoint);
    holding = false;
    // Forgetting the target keeps the next touch from measuring speed against an old position.
    lastTarget = nullptr;
}
