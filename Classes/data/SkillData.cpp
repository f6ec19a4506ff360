/*
 * Turns research levels into battle values. getValue reads the current level from ItemLevel and
 * applies the rule of its type: a straight base + step x level, or one of the three helpers whose
 * growth changes at some level. getValueByLevel takes the level from the caller and uses the
 * straight formula alone. Both are static and need no instance.
 */
#include "data/SkillData.h"

#include "data/ItemLevel.h"

namespace {

// Above mana research level 11 each level adds half as much mana.
constexpr int MANA_FULL_STEP_LEVELS = 11;
// Fatal blow grows by 5 % a level up to level 14 (75 %), then by 1 % a level.
constexpr int FATAL_BLOW_FAST_LEVELS = 14;
// Joins the fast range without a jump: level 14 gives 5 + 5 x 14 = 75, level 15 gives 15 + 61 =
// 76.
constexpr int FATAL_BLOW_SLOW_OFFSET = 61;  // percent at level L >= 15: L + 61
// Multi arrow without research: every arrow does full damage.
constexpr int MULTI_ARROW_NONE = 100;  // percent
// Past the table, multi-arrow damage grows by 2 % a level from 75 %.
constexpr int MULTI_ARROW_TABLE_LEVELS = static_cast<int>(SkillData::multiArrowValue.size());
// Equals the table's last entry, so level 16 gives 75 and level 17 gives 75 + 2 x 1 = 77.
constexpr int MULTI_ARROW_PAST_TABLE_BASE = 75;  // percent
constexpr int MULTI_ARROW_PAST_TABLE_STEP = 2;   // percent per level

int fatalBlowAt(int level) {
    // Without research there is no chance at all, although the pair's base alone would give 5.
    if (level <= 0) {
        return 0;
    }
    if (level <= FATAL_BLOW_FAST_LEVELS) {
        return SkillData::fatalBlowValue.valueAt(level);
    }
    return level + FATAL_BLOW_SLOW_OFFSET;
}

int multiArrowAt(int level) {
    if (level <= 0) {
        return MULTI_ARROW_NONE;
    }
    if (level <= MULTI_ARROW_TABLE_LEVELS) {
        // Levels start at 1 and the array at 0: level 5 reads entry 4, which is 50, the first
        // value with three arrows.
        return SkillData::multiArrowValue[level - 1];
    }
    return MULTI_ARROW_PAST_TABLE_BASE + MULTI_ARROW_PAST_TABLE_STEP * (level - MULTI_ARROW_TABLE_LEVELS);
}

int manaAt(int level) {
    const int full = SkillData::manaValue.valueAt(level);
    if (level <= MANA_FULL_STEP_LEVELS) {
        return full;
    }
    // Takes back half a step for each level above 11. Level 13: 1000 + 13 x 100 = 2300, less 2 x
    // 100 / 2 = 100, gives 2200. Multiplying before the division keeps the half step exact for an
    // odd step.
    return full - (level - MANA_FULL_STEP_LEVELS) * SkillData::manaValue.step / 2;
}

}  // namespace

SkillData* SkillData::mCurrInstance = nullptr;

bool SkillData::createInstance() {
    deleteInstance();
    mCurrInstance = new SkillData();
    return mCurrInstance->init();
}

SkillData* SkillData::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void SkillData::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool SkillData::init() {
    return true;
}

int SkillData::getValue(int type) {
    switch (type) {
        case toInt(SkillType::WALL):
            return wallValue.valueAt(ItemLevel::getLevel(ItemLevel::WALL));
        case toInt(SkillType::STRENGTH):
            return strengthValue.valueAt(ItemLevel::getLevel(ItemLevel::STRENGTH));
        case toInt(SkillType::AGILITY):
            return agilityValue.valueAt(ItemLevel::getLevel(ItemLevel::AGILITY));
        case toInt(SkillType::POWER_SHOT):
            return powerShotValue.valueAt(ItemLevel::getLevel(ItemLevel::POWER_SHOT));
        case toInt(SkillType::FATAL_BLOW):
            return fatalBlowAt(ItemLevel::getLevel(ItemLevel::FATAL_BLOW));
        case toInt(SkillType::MULTI_ARROW):
            return multiArrowAt(ItemLevel::getLevel(ItemLevel::MULTI_ARROW));
        case toInt(SkillType::POISON_ARROW):
            return posionArrowValue.valueAt(ItemLevel::getLevel(ItemLevel::POISON_ARROW));
        case toInt(SkillType::MANA):
            return manaAt(ItemLevel::getLevel(ItemLevel::MANA_RESEARCH));
        default:
            return -1;
    }
}

int SkillData::getValueByLevel(int type, int level) {
    switch (type) {
        case toInt(SkillType::STRENGTH):
            return strengthValue.valueAt(level);
        case toInt(SkillType::AGILITY):
            return agilityValue.valueAt(level);
        case toInt(SkillType::POWER_SHOT):
            return powerShotValue.valueAt(level);
        case toInt(SkillType::FATAL_BLOW):
            // Differs from getValue at both ends: level 0 gives 5 instead of 0, and level 20 gives
            // 105 instead of 81.
            return fatalBlowValue.valueAt(level);
        case toInt(SkillType::POISON_ARROW):
            return posionArrowValue.valueAt(level);
        default:
            return -1;
    }
}
