#pragma once

#include <array>

#include "data/SkillType.h"
#include "data/UpgradePair.h"
#include "vh/base/Ref.h"

// Turns research skill levels (ItemLevel) into the values the battle uses, by SkillType (whose ids
// the int overloads take).
class SkillData : public vh::Ref {
  public:
    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static SkillData* getInstance();
    // Destroys the instance.
    static void deleteInstance();

    // Nothing to build (the values are fixed tables); always true.
    bool init();
    // Value of research `type` at its current level; -1 for a type not listed above.
    static int getValue(int type);
    static int getValue(SkillType type) { return getValue(toInt(type)); }
    // base + step x level for types 7, 8, 9, 10 and 12, without getValue's special rules (previews of
    // levels not yet owned); -1 for any other type.
    static int getValueByLevel(int type, int level);

    static constexpr UpgradePair wallValue{100, 10};
    static constexpr UpgradePair manaValue{1000, 100};
    static constexpr UpgradePair strengthValue{20, 4};
    static constexpr UpgradePair agilityValue{15, 2};
    static constexpr UpgradePair powerShotValue{3, 5};
    static constexpr UpgradePair fatalBlowValue{5, 5};
    static constexpr UpgradePair posionArrowValue{0, 5};
    // Multi-arrow damage percent for levels 1..16; it restarts low each time the volley gains an arrow.
    // clang-format off
    static constexpr std::array<int, 16> multiArrowValue{
        55, 60, 65, 70,  // 2 arrows
        50, 55, 60, 65,  // 3 arrows
        50, 60, 65, 70,  // 4 arrows
        60, 65, 70, 75,  // 5 arrows
    };
    // clang-format on

  private:
    SkillData() = default;

    static SkillData* mCurrInstance;  // owning: the singleton's one reference, null when there is none
};
