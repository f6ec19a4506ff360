/*
 * Turns requests into monsters through makeMonster, at once or later from the deferred queue, and
 * cycles them between the live list and the pool. An update works in a fixed order: pending clear,
 * deferred requests, the monsters themselves, the clock, visibility, then the hit test. The one
 * reference taken when a monster is made travels with it between the two lists, so a monster must
 * sit in exactly one of them. waitingCount, recounted by update and raised by makeMonster in
 * between, decides whether a request is deferred.
 */
#include "battle/MonsterGroup.h"

#include <algorithm>

#include "battle/Arrow.h"
#include "battle/ArrowGroup.h"
#include "battle/Monster.h"
#include "core/Game.h"
#include "core/VisRect.h"
#include "data/MonsterKind.h"

namespace {
// Drawing order: a monster whose hit rectangle starts lower is drawn in front.
constexpr float DEPTH_TOP = 768;
}  // namespace

MonsterGroup* MonsterGroup::create(ArrowGroup* arrows, CriticalEffect* critical, Wall* theWall,
                                   BattleField* field, CoinEffect* coins) {
    auto* group = new MonsterGroup();
    if (!group->init(arrows, critical, theWall, field, coins)) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool MonsterGroup::init(ArrowGroup* arrows, CriticalEffect* critical, Wall* theWall, BattleField* theField,
                        CoinEffect* coins) {
    if (!Layer::init()) {
        return false;
    }
    arrowGroup = arrows;
    criticalEffect = critical;
    wall = theWall;
    field = theField;
    coinEffect = coins;
    monsterCount = 0;
    return true;
}

MonsterGroup::~MonsterGroup() {
    for (Monster* monster : monList) {
        monster->release();
    }
    for (Monster* monster : monPool) {
        monster->release();
    }
}

// Only the count changes here. The lists stay as they are until the next update, whose clearField
// also sweeps away whatever was added in between.
void MonsterGroup::reset() {
    monsterCount = 0;
    clearPending = true;
}

Monster* MonsterGroup::addMonster(int kind, int delay, int lane) {
    if (delay > DEFER_AFTER_MS && waitingCount >= MAX_WAITING) {
        // The start is kept as a point on the group's clock, so the delay left can be worked out
        // later: a delay of 5000 at clock 2000 gives startAt 7000, and a monster made at 6100 gets
        // the remaining 900.
        deferred.push_back({kind, clockMs + delay, lane});
        ++monsterCount;
        return nullptr;
    }
    Monster* monster = makeMonster(kind, delay, lane);
    if (monster != nullptr) {
        ++monsterCount;
    }
    return monster;
}

void MonsterGroup::reservePool(int count) {
    count = std::min(count, MAX_RESERVED);
    monList.reserve(count);
    monPool.reserve(count);
    // Kind 0 is one every stage may send; a fixed lane, since a random one would draw a number.
    for (auto held = static_cast<int>(monList.size() + monPool.size()); held < count; ++held) {
        Monster* monster =
            Monster::create(0, toInt(MonsterKind::MOUSE), 0, 0, criticalEffect, wall, field, coinEffect);
        if (monster == nullptr) {
            return;
        }
        monster->retain();
        monster->setVisible(false);
        addChild(monster);
        monPool.push_back(monster);
    }
}

Monster* MonsterGroup::makeMonster(int kind, int delay, int lane) {
    Monster* monster = nullptr;
    if (monPool.empty()) {
        monster = Monster::create(monsterCount, kind, delay, lane, criticalEffect, wall, field, coinEffect);
        if (monster == nullptr) {
            return nullptr;
        }
        monster->retain();
        addChild(monster);
    } else {
        monster = monPool.front();
        // The monster leaves the pool only after its init has succeeded, so a failure leaves the
        // pool as it was.
        if (!monster->init(monsterCount, kind, delay, lane)) {
            return nullptr;
        }
        monPool.erase(monPool.begin());
    }
    // The node must stand at its place before addSequence, which sorts by the node's height.
    monster->setPosition(monster->getMonsterX(), monster->getMonsterY());
    // A hit rectangle starting at 100 gives z order 668 and one starting at 300 gives 468, so the
    // lower monster covers the higher one.
    monster->setLocalZOrder(static_cast<int>(DEPTH_TOP - monster->getRect().getMinY()));
    addSequence(monster);
    ++waitingCount;
    return monster;
}

void MonsterGroup::releaseDeferred() {
    while (!deferred.empty() &&
           (waitingCount < MAX_WAITING || deferred.front().startAt - clockMs <= DEFER_AFTER_MS)) {
        const Deferred request = deferred.front();
        deferred.pop_front();
        // monsterCount is not raised here, because addMonster counted the request when it deferred
        // it.
        makeMonster(request.kind, request.startAt - clockMs, request.lane);
    }
}

void MonsterGroup::addSequence(Monster* monster) {
    const float y = monster->getPositionY();
    auto place = monList.begin();
    // Walking past equal heights puts the newcomer after them: 300 inserted into 500, 300, 200
    // lands between 300 and 200.
    while (place != monList.end() && (*place)->getPositionY() >= y) {
        ++place;
    }
    monList.insert(place, monster);
}

void MonsterGroup::drawControl() {
    const vh::Rect& view = VisRect::getVisibleRect();
    for (Monster* monster : monList) {
        // The body's image stands on the monster's position, width by height.
        const float x = monster->getPositionX();
        const float y = monster->getPositionY();
        const bool onScreen = x < view.getMaxX() && x + monster->getMonsterWidth() > view.getMinX() &&
                              y < view.getMaxY() && y + monster->getMonsterHeight() > view.getMinY();
        monster->setVisible(onScreen);
    }
    for (Monster* monster : monPool) {
        monster->setVisible(false);
    }
}

void MonsterGroup::update(float dt) {
    if (clearPending) {
        clearField();
        clearPending = false;
    }
    releaseDeferred();
    // Counted afresh below, since a monster's own update may end its WAITING status.
    waitingCount = 0;
    size_t i = 0;
    while (i < monList.size()) {
        Monster* monster = monList[i];
        monster->setPosition(monster->getMonsterX(), monster->getMonsterY());
        monster->update(dt);
        if (monster->getStatus() == static_cast<int>(Monster::Status::GONE)) {
            monPool.push_back(monster);
            // The index stays, as the erase moves the next monster into it. Erasing in place also
            // keeps the list in height order.
            monList.erase(monList.begin() + static_cast<long>(i));
        } else {
            waitingCount += monster->getStatus() == static_cast<int>(Monster::Status::WAITING);
            ++i;
        }
    }
    clockMs += Game::getLastSpanTime();
    drawControl();
    judgeCollision();
}

void MonsterGroup::clearField() {
    // Monsters left from an earlier battle wait, hidden, for reuse.
    for (Monster* monster : monList) {
        monster->setVisible(false);
        monPool.push_back(monster);
    }
    monList.clear();
    deferred.clear();
    clockMs = 0;
    waitingCount = 0;
}

void MonsterGroup::judgeCollision() {
    if (arrowGroup == nullptr) {
        return;
    }
    // removeArrow shifts the later arrows down, so after a hit the same index holds the next arrow.
    // Hits only change a monster's life and status, never where it stands, so its rectangle holds for
    // the whole pass; each arrow's hit point was worked out when it moved.
    const std::vector<Arrow*>& arrows = arrowGroup->getArrowList();
    for (Monster* monster : monList) {
        const vh::Rect rect = monster->getRect();
        size_t j = 0;
        while (j < arrows.size()) {
            // Read again for each arrow, as the previous one may have killed the monster. A
            // WAITING monster passes the test below, but beHit refuses the hit and the arrow flies
            // on.
            const int status = monster->getStatus();
            const Arrow* arrow = arrows[j];
            const vh::Vec2& tip = arrow->getHitPoint();
            const bool inside = status != static_cast<int>(Monster::Status::DYING) &&
                                status != static_cast<int>(Monster::Status::GONE) && rect.containsPoint(tip);
            if (inside && monster->beHit(arrow->getPower(), arrow->getType())) {
                // The tip may refer to data inside the arrow, so it is used before removeArrow
                // gives the arrow up.
                monster->beArrowHitPoint(tip);
                arrowGroup->removeArrow(static_cast<int>(j));
            } else {
                ++j;
            }
        }
    }
}
