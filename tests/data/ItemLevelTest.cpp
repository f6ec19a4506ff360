#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSaveManage.h"
#include "data/DesignSingletonContract.h"
#include "data/ItemLevel.h"
#include "support/HeadlessFixture.h"
#include "vh/platform/UserDefault.h"

INSTANTIATE_TYPED_TEST_SUITE_P(ItemLevel, DesignSingletonContract, ItemLevel);

namespace {

// A fresh settings store for every test.
class ItemLevelTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ItemLevel::createInstance();
    }
    void TearDown() override {
        ItemLevel::deleteInstance();
        GameSaveManage::deleteInstance();
        HeadlessFixture::TearDown();
    }
};

// Save key of every item, in item order.
// clang-format off
const char* const KEY_OF_ITEM[ItemLevel::ITEM_COUNT] = {
    "wall",           "mana_research",      "equipBow",          "strength",          "agility",
    "power_shot",     "fatal_blow",         "multi_arrow",       "poison_arrow",      "fallingstone_level",
    "lightning_level", "brambles_level",    "mushroomblast_level", "mushroomlava_level", "twinegreen_level",
    "twineblue_level", "swamp_level",       "lava_level",        "stonewall_level",   "arrow0_level",
    "arrow1_level",   "arrow2_level",       "arrow3_level",      "arrow4_level",      "arrow5_level",
    "arrow0_lock",    "arrow1_lock",        "arrow2_lock",       "arrow3_lock",       "arrow4_lock",
    "arrow5_lock",
};
// clang-format on

TEST_F(ItemLevelTest, LoadLevelReadsEveryItemFromItsSaveKey) {
    for (int index = 0; index < ItemLevel::ITEM_COUNT; ++index) {
        vh::UserDefault::getInstance()->setIntegerForKey(KEY_OF_ITEM[index], 100 + index);
    }
    ItemLevel::getInstance()->loadLevel();
    for (int index = 0; index < ItemLevel::ITEM_COUNT; ++index) {
        EXPECT_EQ(ItemLevel::getLevel(index), 100 + index)
            << "item " << index << " (\"" << KEY_OF_ITEM[index] << "\")";
        EXPECT_EQ(ItemLevel::getLevels()[index], 100 + index) << "item " << index;
    }
}

TEST_F(ItemLevelTest, KeysNeverWrittenLoadAsZero) {
    ItemLevel::initLevel(ItemLevel::STRENGTH, 9);
    vh::UserDefault::getInstance()->setIntegerForKey("arrow0_level", 1);
    ItemLevel::getInstance()->loadLevel();
    for (int index = 0; index < ItemLevel::ITEM_COUNT; ++index) {
        EXPECT_EQ(ItemLevel::getLevel(index), index == ItemLevel::FIRST_ARROW_LEVEL ? 1 : 0)
            << "item " << index;
    }
}

TEST_F(ItemLevelTest, InitLevelSetsOneEntry) {
    ItemLevel::initLevel(ItemLevel::EQUIP_BOW, 3);
    ItemLevel::initLevel(ItemLevel::FIRST_ARROW_LOCK + 5, 1);
    EXPECT_EQ(ItemLevel::getLevel(ItemLevel::EQUIP_BOW), 3);
    EXPECT_EQ(ItemLevel::getLevel(30), 1);
    EXPECT_EQ(ItemLevel::getLevel(ItemLevel::STRENGTH), 0);
}

TEST_F(ItemLevelTest, IndicesOutsideTheTableAreRefusedWithALogLine) {
    ItemLevel::initLevel(31, 7);
    ItemLevel::initLevel(-1, 7);
    EXPECT_EQ(ItemLevel::getLevel(31), 0);
    EXPECT_EQ(ItemLevel::getLevel(-1), 0);
    for (int level : ItemLevel::getLevels()) {
        EXPECT_EQ(level, 0);
    }
    EXPECT_EQ(countLogLines("ITEMLEVEL: no item 31"), 2);
    EXPECT_EQ(countLogLines("ITEMLEVEL: no item -1"), 2);
}

}  // namespace
