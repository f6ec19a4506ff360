#pragma once

#include "battle/CoinUnit.h"
#include "battle/MarkPool.h"
#include "vh/scene/Layer.h"

// The battle's layer of gold-coin marks: a coin with the amount earned rises from a killed monster, or,
// twice as large, from the combo counter when a combo pays out. Marks live CoinUnit::LIFE_MS of game
// time, so they stand still while the clock is paused; finished marks wait in a pool for reuse.
class CoinEffect : public vh::Layer {
  public:
    // An empty layer; null on failure.
    static CoinEffect* create();
    bool init() override;
    // Battle start; nothing to do.
    void reset();
    // Makes hidden marks until the pool holds `count`, so that many coin marks at once start without
    // allocating. Called at the battle's start.
    void reservePool(int count);
    // Starts a mark at (x, y) showing `amount`, at scale 2 when `big`, else 1.
    void add(float x, float y, int amount, bool big);
    // Every running frame: advances the marks and retires the finished ones.
    void update(float dt) override;
    // Hides the active mark at `index` and returns it to the pool.
    void removeCritical(int index);

    const std::vector<CoinUnit*>& getActiveUnits() const { return marks.getActiveUnits(); }
    const std::vector<CoinUnit*>& getFreeUnits() const { return marks.getFreeUnits(); }

  private:
    CoinEffect() = default;

    MarkPool<CoinUnit> marks;
};
