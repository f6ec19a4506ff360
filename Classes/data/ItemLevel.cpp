#include "data/ItemLevel.h"

#include "core/GameSaveManage.h"
#include "vh/base/Log.h"

namespace {

// Save key of each item, in item order.
// clang-format off
constexpr GAME_SAVE_ID SAVE_ID_OF_ITEM[ItemLevel::ITEM_COUNT] = {
    SAVE_WALL,
    SAVE_MANA_RESEARCH,
    SAVE_EQUIP_BOW,
    SAVE_STRENGTH,
    SAVE_AGILITY,
    SAVE_POWER_SHOT,
    SAVE_FATAL_BLOW,
    SAVE_MULTI_ARROW,
    SAVE_POISON_ARROW,
    SAVE_FALLINGSTONE_LEVEL,
    SAVE_LIGHTNING_LEVEL,
    SAVE_BRAMBLES_LEVEL,
    SAVE_MUSHROOMBLAST_LEVEL,
    SAVE_MUSHROOMLAVA_LEVEL,
    SAVE_TWINEGREEN_LEVEL,
    SAVE_TWINEBLUE_LEVEL,
    SAVE_SWAMP_LEVEL,
    SAVE_LAVA_LEVEL,
    SAVE_STONEWALL_LEVEL,
    SAVE_ARROW0_LEVEL, SAVE_ARROW1_LEVEL, SAVE_ARROW2_LEVEL, SAVE_ARROW3_LEVEL, SAVE_ARROW4_LEVEL, SAVE_ARROW5_LEVEL,
    SAVE_ARROW0_LOCK, SAVE_ARROW1_LOCK, SAVE_ARROW2_LOCK, SAVE_ARROW3_LOCK, SAVE_ARROW4_LOCK, SAVE_ARROW5_LOCK,
};
// clang-format on

bool isItem(int index) {
    return index >= 0 && index < ItemLevel::ITEM_COUNT;
}

}  // namespace

ItemLevel* ItemLevel::mCurrInstance = nullptr;
std::array<int32_t, ItemLevel::ITEM_COUNT> ItemLevel::selfLevel{};

bool ItemLevel::createInstance() {
    deleteInstance();
    mCurrInstance = new ItemLevel();
    return mCurrInstance->init();
}

ItemLevel* ItemLevel::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void ItemLevel::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool ItemLevel::init() {
    selfLevel.fill(0);
    return true;
}

void ItemLevel::initLevel(int index, int value) {
    if (!isItem(index)) {
        vh::logError("ITEMLEVEL: no item %d", index);
        return;
    }
    selfLevel[index] = value;
}

int ItemLevel::getLevel(int index) {
    if (!isItem(index)) {
        vh::logError("ITEMLEVEL: no item %d", index);
        return 0;
    }
    return selfLevel[index];
}

const std::array<int32_t, ItemLevel::ITEM_COUNT>& ItemLevel::getLevels() {
    return selfLevel;
}

void ItemLevel::loadLevel() {
    GameSaveManage* store = GameSaveManage::getInstance();
    for (int index = 0; index < ITEM_COUNT; ++index) {
        selfLevel[index] = store->loadData(SAVE_ID_OF_ITEM[index]);
    }
}
