#pragma once

#include "battle/CriticalUnit.h"
#include "battle/MarkPool.h"
#include "vh/scene/Layer.h"

// The battle's layer of critical-hit marks, one drifting up and to the right from each monster struck
// by a fatal blow. Marks live CriticalUnit::LIFE_MS of game time, so they stand still while the clock
// is paused; finished marks wait in a pool for reuse.
class CriticalEffect : public vh::Layer {
  public:
    // An empty layer; null on failure.
    static CriticalEffect* create();
    bool init() override;
    // Battle start; nothing to do.
    void reset();
    // Makes hidden marks until the pool holds `count`, so that many critical-hit marks at once start without
    // allocating. Called at the battle's start.
    void reservePool(int count);
    // Starts a mark at (x, y).
    void add(float x, float y);
    // Every running frame: advances the marks and retires the finished ones.
    void update(float dt) override;
    // Hides the active mark at `index` and returns it to the pool.
    void removeCritical(int index);

    const std::vector<CriticalUnit*>& getActiveUnits() const { return marks.getActiveUnits(); }
    const std::vector<CriticalUnit*>& getFreeUnits() const { return marks.getFreeUnits(); }

  private:
    CriticalEffect() = default;

    MarkPool<CriticalUnit> marks;
};
