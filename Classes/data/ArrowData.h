#pragma once

#include <array>
#include <string>

#include "vh/base/Ref.h"

// Design table of the six arrow kinds (0..5), levels 0..9: the gold cost of the next upgrade and the
// six research levels that owning a kind at a level grants. Built when the instance is created and
// read-only afterwards. Ability index order: 0 strength, 1 agility, 2 power shot, 3 fatal blow,
// 4 poison arrow, 5 multi arrow.
class ArrowData : public vh::Ref {
  public:
    static constexpr int KIND_COUNT = 6;
    static constexpr int LEVEL_COUNT = 10;
    static constexpr int ABILITY_COUNT = 6;
    // Ability index of strength, the damage skill (see the order above).
    static constexpr int STRENGTH = 0;

    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static ArrowData* getInstance();
    // Destroys the instance; a later getInstance builds a new one.
    static void deleteInstance();

    // Builds the tables; always true.
    bool init();

    // Gold price of the next upgrade of `kind` at `level`; 0 for a kind outside 0..5 or a level outside 0..9.
    int getCost(int kind, int level) const;
    // Research level `index` (0..5) granted by `kind` at `level`; 0 for any argument out of range.
    int getAbility(int kind, int level, int index) const;
    // Image of the arrow in flight and on the bow; "" for a kind outside 0..5.
    static std::string getImageName(int kind);
    // Localised-string key of the kind's name; "" for a kind outside 0..5.
    static std::string getNameKey(int kind);

  private:
    ArrowData() = default;
    void initData();

    static ArrowData* mCurrInstance;  // owning: the singleton's one reference, null when there is none

    // Per kind: costs by level, and abilities level-major (element level x 6 + index).
    std::array<std::array<int, LEVEL_COUNT>, KIND_COUNT> costs{};
    std::array<std::array<int, LEVEL_COUNT * ABILITY_COUNT>, KIND_COUNT> abilities{};
};
