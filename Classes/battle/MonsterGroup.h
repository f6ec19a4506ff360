#pragma once

#include <deque>
#include <vector>

#include "vh/scene/Layer.h"

class ArrowGroup;
class BattleField;
class CoinEffect;
class CriticalEffect;
class Monster;
class Wall;

// All monsters of a battle. The waves ask it for monsters; it keeps the live ones in a list ordered
// from the highest on screen to the lowest (new monsters go behind those of equal height), runs their
// frame updates, moves those that have finished dying to a pool for reuse, and judges which arrows hit
// which monsters: an arrow is used up by the first live monster in list order whose hit rectangle
// holds its tip, so of two overlapping monsters the higher one takes it. The monsters are children of
// this layer, drawn lower in front, and only while on screen.
//
// At most MAX_WAITING monsters wait out their start delays at once; further requests are kept as
// small records and made into monsters, on the same timetable, as the waiting ones set off. A
// formation of a huge stage (thousands of monsters) so costs memory and time for only a few hundred.
class MonsterGroup : public vh::Layer {
  public:
    // Far above what any stage up to 240 has waiting at once (a formation of 42 and a few machines).
    static constexpr int MAX_WAITING = 256;
    // Requests due within this many ms are always made at once (the stream's, a formation's first
    // rank, the stone machines), and a deferred one is made once it is this close, whatever waits,
    // so no monster sets off late; the few due this soon keep the count near MAX_WAITING.
    static constexpr int DEFER_AFTER_MS = 1000;

    // A group linked to the battle's arrows, effect layers, wall and field (plain links that must
    // outlive it; the field may be null), handed on to every monster; null on failure.
    static MonsterGroup* create(ArrowGroup* arrowGroup, CriticalEffect* criticalEffect, Wall* wall,
                                BattleField* field, CoinEffect* coinEffect);
    bool init(ArrowGroup* arrowGroup, CriticalEffect* criticalEffect, Wall* wall, BattleField* field,
              CoinEffect* coinEffect);
    // Battle start: the count starts again and the next update clears the field.
    void reset();
    // A monster of `kind` that starts after `delay` ms in `lane` (unscaled design units, or
    // Monster::RANDOM_LANE), reusing a pooled monster when there is one; null (and nothing added) when
    // it cannot be made. With MAX_WAITING monsters already waiting a request due later than
    // DEFER_AFTER_MS is deferred instead (counted, but null for now): it becomes a monster in a later
    // update, with what is left of its delay, once fewer wait or once it is due that soon.
    Monster* addMonster(int kind, int delay, int lane);
    // The most monsters reservePool makes: a bound on the time and memory a battle's opening spends
    // on a huge stage, whose monsters mostly wait as small records anyway.
    static constexpr int MAX_RESERVED = 2 * MAX_WAITING;
    // Makes hidden pooled monsters until the group holds `count` (live and pooled, at most
    // MAX_RESERVED), and room in its lists for as many, so a battle that never has more at once makes
    // no monster and grows no list while it runs. Called at the battle's start; draws no random number.
    void reservePool(int count);
    // Inserts `monster` into the live list by its node height.
    void addSequence(Monster* monster);
    // The live list (every monster not yet gone), highest first; plain links valid while the group
    // lives. It changes only inside update(), so callers may walk it (and hit its monsters) without a
    // copy, which would allocate every frame.
    const std::vector<Monster*>& getMonList() const { return monList; }
    // Requests not yet made into monsters.
    size_t getDeferredCount() const { return deferred.size(); }
    // No live monster and none deferred: the field is clear for good.
    bool isFieldClear() const { return monList.empty() && deferred.empty(); }
    // Live monsters visible while any of their image lies in the visible area, those outside it (the
    // ones waiting at the right edge) and pooled ones hidden; hidden monsters still update.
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
    Monster* makeMonster(int kind, int delay, int lane);
    // Makes deferred requests into monsters while fewer than MAX_WAITING wait or the next is due soon.
    void releaseDeferred();

    struct Deferred {
        int kind;
        int startAt;  // group clock, ms
        int lane;
    };

    ArrowGroup* arrowGroup = nullptr;  // plain links
    CriticalEffect* criticalEffect = nullptr;
    CoinEffect* coinEffect = nullptr;
    Wall* wall = nullptr;
    BattleField* field = nullptr;
    int monsterCount = 0;
    std::vector<Monster*> monList;  // each retained; children of this layer
    std::vector<Monster*> monPool;  // each retained; hidden children of this layer
    bool clearPending = false;
    std::deque<Deferred> deferred;  // in request order
    int clockMs = 0;                // game ms of the updates since the field was last cleared
    int waitingCount = 0;           // live monsters in their start delay
};
