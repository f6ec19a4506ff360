#pragma once

#include "vh/base/Ref.h"

// Magic-stone price of the next level of each spell: base + step x the spell's current level,
// for the spell items of ItemLevel; the pairs are the spell rows' prices.
class ItemCost : public vh::Ref {
  public:
    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static ItemCost* getInstance();
    // Destroys the instance.
    static void deleteInstance();

    // Nothing to build (the prices are a fixed table); always true.
    bool init();
    // Price of the next level of the spell at ItemLevel `index` 9..18; 0 for any other index.
    int getCost(int index) const;

  private:
    ItemCost() = default;

    static ItemCost* mCurrInstance;  // owning: the singleton's one reference, null when there is none
};
