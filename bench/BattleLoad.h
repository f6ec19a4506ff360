#pragma once

#include "battle/ArrowGroup.h"
#include "battle/MainGameScene.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Wall.h"
#include "data/ItemLevel.h"
#include "data/MonsterKind.h"
#include "vh/platform/Random.h"

// The load the battle-frame benchmarks hold a battle under: LIVE_MONSTERS monsters of every kind in
// turn, live or waiting to enter (so a battle whose monsters wait never piles up more), ARROWS_IN_FLIGHT
// arrows and a wall above half its life. Topped up between timed frames, so every frame sees the same load.
// The wall is at the top of its research, so that no frame's hits break it between two top-ups and the battle
// keeps running.
class BattleLoad {
  public:
    static constexpr int LIVE_MONSTERS = 80;
    static constexpr int ARROWS_IN_FLIGHT = 30;

    // Before the battle opens (its wall reads the level at its start).
    static void strengthenWall() { ItemLevel::initLevel(ItemLevel::WALL, ItemLevel::WALL_MAX); }

    // Back to the full load: new monsters over the right part of the field (those that reached the wall
    // walk back), arrows in flight, a whole wall.
    void topUp(MainGameScene* battle) {
        MonsterGroup* group = battle->getMonsterGroup();
        int live = 0;
        for (Monster* monster : group->getMonList()) {
            if (isPresent(monster)) {
                ++live;
                if (monster->getMonsterX() < 250) {
                    monster->setMonsterPosition(randomX(), monster->getMonsterY());
                }
            }
        }
        for (; live < LIVE_MONSTERS; ++live) {
            Monster* monster = group->addMonster(nextKind++ % KIND_COUNT, 0, Monster::RANDOM_LANE);
            monster->setMonsterPosition(randomX(), monster->getMonsterY());
        }
        ArrowGroup* arrows = battle->getArrowGroup();
        while (static_cast<int>(arrows->getArrowList().size()) < ARROWS_IN_FLIGHT) {
            arrows->add(static_cast<float>(vh::random01() * 50 - 25));
        }
        Wall* wall = battle->getWall();
        if (wall->getLife() < wall->getFullLife() / 2) {
            wall->reset();
        }
    }

  private:
    static constexpr int KIND_COUNT = toInt(MonsterKind::STONE_MACHINE) + 1;

    static bool isPresent(const Monster* monster) {
        const int status = monster->getStatus();
        return status == static_cast<int>(Monster::Status::WAITING) ||
               (status >= static_cast<int>(Monster::Status::WALKING) &&
                status <= static_cast<int>(Monster::Status::STOMPING));
    }
    // Design units: the right part of the field.
    static float randomX() { return static_cast<float>(300 + vh::random01() * 700); }

    int nextKind = 0;
};
