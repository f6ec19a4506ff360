/*
 * Copies compile-time design tables into per-kind arrays when the singleton is created and serves
 * range-checked lookups from them. Prices and granted research levels come from the instance, so
 * they go through getInstance; image names and name keys are static and read the constant rows
 * directly. Out-of-range arguments give 0 or an empty string, so callers cannot tell a bad index
 * from a stored 0.
 */
#include "data/ArrowData.h"

namespace {

// These aliases size both the source tables and the loops that copy them, so they stay in step
// with the member arrays declared in the class.
constexpr int KINDS = ArrowData::KIND_COUNT;
constexpr int LEVELS = ArrowData::LEVEL_COUNT;
constexpr int ABILITIES = ArrowData::ABILITY_COUNT;

struct ArrowKindRow {
    const char* image;
    const char* nameKey;
};

// The row position is the kind number; reordering rows would give a kind another's image and name
// while its prices stayed put.
constexpr ArrowKindRow KIND_ROWS[KINDS] = {
    {"arrow00Strength01.png", "QiangLiZhiJian"}, {"arrow01WindAgility01.png", "FengXingZhiJian"},
    {"arrow02Charge01.png", "ChongFengZhiJian"}, {"arrow03Toxin01.png", "DuYaZhiJian"},
    {"arrow04Ice01.png", "HanBingZhiJian"},      {"arrow05Defender01.png", "ShouHuZhiJian"},
};

// Gold price of the next upgrade: kind (rows) by current level (columns).
// clang-format off
constexpr int COST_TABLE[KINDS][LEVELS] = {
    {2000, 2000, 2200, 2600, 2800, 3200, 3400, 3800, 4000, 4200},
    {4600, 4600, 4800, 5000, 5400, 5600, 5800, 6200, 6400, 6600},
    {10000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000, 20000},
    {30000, 30000, 32000, 34000, 36000, 38000, 40000, 42000, 44000, 46000},
    {50000, 50000, 52000, 55000, 57000, 60000, 62000, 65000, 67000, 70000},
    {80000, 80000, 84000, 88000, 92000, 96000, 100000, 105000, 110000, 120000},
};
// clang-format on

// Research levels granted: level (rows) by kind (columns), each cell strength, agility, power shot,
// fatal blow, poison arrow, multi arrow.
// clang-format off
constexpr int ABILITY_TABLE[LEVELS][KINDS][ABILITIES] = {
    {{1, 1, 1, 0, 0, 0}, {10, 5, 2, 0, 0, 0}, {13, 14, 3, 0, 0, 1}, {16, 17, 12, 1, 0, 5}, {19, 20, 12, 15, 1, 9}, {22, 23, 12, 15, 9, 13}},
    {{1, 1, 1, 0, 0, 0}, {10, 5, 2, 0, 0, 0}, {13, 14, 4, 0, 0, 1}, {16, 17, 12, 1, 0, 5}, {19, 20, 12, 15, 1, 9}, {22, 23, 12, 15, 9, 13}},
    {{2, 1, 1, 0, 0, 0}, {10, 6, 2, 0, 0, 0}, {13, 14, 5, 0, 0, 1}, {16, 17, 12, 3, 0, 5}, {19, 20, 12, 15, 2, 9}, {23, 23, 12, 15, 9, 13}},
    {{3, 2, 1, 0, 0, 0}, {10, 7, 2, 0, 0, 0}, {13, 14, 6, 0, 0, 2}, {16, 17, 12, 5, 0, 6}, {19, 20, 12, 15, 3, 10}, {24, 23, 12, 15, 9, 14}},
    {{4, 2, 1, 0, 0, 0}, {11, 8, 2, 0, 0, 0}, {14, 15, 7, 0, 0, 2}, {17, 18, 12, 7, 0, 6}, {20, 21, 12, 15, 4, 10}, {25, 24, 12, 15, 9, 14}},
    {{5, 3, 1, 0, 0, 0}, {11, 9, 2, 0, 0, 0}, {14, 15, 8, 0, 0, 3}, {17, 18, 12, 9, 0, 7}, {20, 21, 12, 15, 5, 11}, {26, 24, 12, 15, 9, 15}},
    {{6, 3, 1, 0, 0, 0}, {11, 10, 2, 0, 0, 0}, {14, 15, 9, 0, 0, 3}, {17, 18, 12, 11, 0, 7}, {20, 21, 12, 15, 6, 11}, {27, 24, 12, 15, 9, 15}},
    {{7, 4, 1, 0, 0, 0}, {12, 11, 2, 0, 0, 0}, {15, 16, 10, 0, 0, 4}, {18, 19, 12, 13, 0, 8}, {21, 22, 12, 15, 7, 12}, {28, 25, 12, 15, 9, 16}},
    {{8, 4, 1, 0, 0, 0}, {12, 12, 2, 0, 0, 0}, {15, 16, 11, 0, 0, 4}, {18, 19, 12, 14, 0, 8}, {21, 22, 12, 15, 8, 12}, {29, 25, 12, 15, 9, 16}},
    {{9, 4, 1, 0, 0, 0}, {12, 13, 2, 0, 0, 0}, {15, 16, 12, 0, 0, 4}, {18, 19, 12, 15, 0, 8}, {21, 22, 12, 15, 9, 12}, {30, 25, 12, 15, 9, 16}},
};
// clang-format on

bool isKind(int kind) {
    return kind >= 0 && kind < KINDS;
}
bool isLevel(int level) {
    return level >= 0 && level < LEVELS;
}

}  // namespace

ArrowData* ArrowData::mCurrInstance = nullptr;

// The old instance is released before the new one is made, so pointers obtained from an earlier
// getInstance must not be used after this call.
bool ArrowData::createInstance() {
    deleteInstance();
    mCurrInstance = new ArrowData();
    return mCurrInstance->init();
}

ArrowData* ArrowData::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void ArrowData::deleteInstance() {
    if (mCurrInstance) {
        // Gives up the singleton's own reference instead of deleting directly, as the object is
        // reference counted; clearing the pointer lets the next getInstance build a new one.
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool ArrowData::init() {
    initData();
    return true;
}

void ArrowData::initData() {
    for (int kind = 0; kind < KINDS; ++kind) {
        for (int level = 0; level < LEVELS; ++level) {
            costs[kind][level] = COST_TABLE[kind][level];
            for (int index = 0; index < ABILITIES; ++index) {
                // The source is ordered level first and then kind, the destination kind first, so
                // the two indices swap here. Kind 2 at level 3 has power shot (index 2) 6, which
                // lands in element 3 * 6 + 2 = 20 of kind 2's array.
                abilities[kind][level * ABILITIES + index] = ABILITY_TABLE[level][kind][index];
            }
        }
    }
}

// For example, kind 2 at level 3 costs 14000.
int ArrowData::getCost(int kind, int level) const {
    if (!isKind(kind) || !isLevel(level)) {
        return 0;
    }
    return costs[kind][level];
}

int ArrowData::getAbility(int kind, int level, int index) const {
    // The index needs its own check because the levels lie end to end in one array: index 6 at
    // level 0 would stay inside the array and return strength of level 1.
    if (!isKind(kind) || !isLevel(level) || index < 0 || index >= ABILITIES) {
        return 0;
    }
    return abilities[kind][level * ABILITIES + index];
}

std::string ArrowData::getImageName(int kind) {
    // The range test comes first because KIND_ROWS is a plain array with no bounds check of its
    // own.
    return isKind(kind) ? KIND_ROWS[kind].image : "";
}

std::string ArrowData::getNameKey(int kind) {
    return isKind(kind) ? KIND_ROWS[kind].nameKey : "";
}
