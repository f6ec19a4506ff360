#pragma once

#include <vector>

#include "vh/scene/Layer.h"

class ArrowGroup;
class CoinEffect;
class CriticalEffect;
class MapCellGroup;
class Monster;
class Wall;

// All monsters of a battle. The waves ask it for monsters; it keeps the live ones in a list ordered
// from the highest on screen to the lowest (new monsters go behind those of equal height), runs their
// frame updates, moves those that have finished dying to a pool for reuse, and judges which arrows hit
// which monsters: an arrow is used up by the first live monster in list order whose hit rectangle
// holds its tip, so of two overlapping monsters the higher one takes it. The monsters are children of
// this layer, drawn lower in front.
class MonsterGroup : public vh::Layer {
  public:
    // A group linked to the battle's arrows, effect layers, wall and cell grid (plain links that must
    // outlive it; the grid may be null), handed on to every monster; null on failure.
    static MonsterGroup* create(ArrowGroup* arrowGroup, CriticalEffect* criticalEffect, Wall* wall,
                                MapCellGroup* cellGroup, CoinEffect* coinEffect);
    bool init(ArrowGroup* arrowGroup, CriticalEffect* criticalEffect, Wall* wall, MapCellGroup* cellGroup,
              CoinEffect* coinEffect);
    // Battle start: the count starts again and the next update clears the field.
    void reset();
    // A monster of `kind` that starts after `delay` ms in `lane` (unscaled design units, or
    // Monster::RANDOM_LANE), reusing a pooled monster when there is one; null (and nothing added) when
    // it cannot be made.
    Monster* addMonster(int kind, int delay, int lane);
    // Inserts `monster` into the live list by its node height.
    void addSequence(Monster* monster);
    // The live list (every monster not yet gone), highest first; plain links valid while the group
    // lives. It changes only inside update(), so callers may walk it (and hit its monsters) without a
    // copy, which would allocate every frame.
    const std::vector<Monster*>& getMonList() const { return monList; }
    // Live monsters visible, pooled ones hidden.
    void drawControl();
    // Every running frame: each live monster's update in list order, the finished ones to the pool,
    // then the hit test.
    void update(float dt) override;
    // The hit test between the arrows in flight and the live monsters.
    void judgeCollision();

    // Monsters waiting in the pool.
    const std::vector<Monster*>& getMonPool() const { return monPool; }
    // Monsters requested since the last reset.
    int getMonsterCount() const { return monsterCount; }

    ~MonsterGroup() override;

  private:
    MonsterGroup() = default;
    void clearField();

    ArrowGroup* arrowGroup = nullptr;  // plain links
    CriticalEffect* criticalEffect = nullptr;
    CoinEffect* coinEffect = nullptr;
    Wall* wall = nullptr;
    MapCellGroup* cellGroup = nullptr;
    int monsterCount = 0;
    std::vector<Monster*> monList;  // each retained; children of this layer
    std::vector<Monster*> monPool;  // each retained; hidden children of this layer
    bool clearPending = false;
};
