#include "data/ItemCost.h"

#include "data/ItemLevel.h"
#include "data/UpgradePair.h"

namespace {

// Magic-stone price of a spell's next level, by ItemLevel index 9..18.
// clang-format off
constexpr UpgradePair PRICE_OF_SPELL[ItemLevel::LAST_SPELL - ItemLevel::FIRST_SPELL + 1] = {
    {5, 2},   // 9 "fallingstone_level"
    {5, 2},   // 10 "lightning_level"
    {5, 2},   // 11 "brambles_level"
    {5, 2},   // 12 "mushroomblast_level"
    {8, 3},   // 13 "mushroomlava_level"
    {8, 3},   // 14 "twinegreen_level"
    {8, 3},   // 15 "twineblue_level"
    {8, 3},   // 16 "swamp_level"
    {10, 4},  // 17 "lava_level"
    {10, 4},  // 18 "stonewall_level"
};
// clang-format on

}  // namespace

ItemCost* ItemCost::mCurrInstance = nullptr;

bool ItemCost::createInstance() {
    deleteInstance();
    mCurrInstance = new ItemCost();
    return mCurrInstance->init();
}

ItemCost* ItemCost::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void ItemCost::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool ItemCost::init() {
    return true;
}

int ItemCost::getCost(int index) const {
    if (index < ItemLevel::FIRST_SPELL || index > ItemLevel::LAST_SPELL) {
        return 0;
    }
    return PRICE_OF_SPELL[index - ItemLevel::FIRST_SPELL].valueAt(ItemLevel::getLevel(index));
}
