/*
 * Checks the table of item levels and how it is filled from the settings store. loadLevel reads
 * one key per item, forces the value into that item's valid range, and writes a corrected value
 * back with a warning. The levels are shared static state, also set directly through initLevel, so
 * the fixture creates and deletes the singleton around every test. Indices outside the table are
 * refused on both reading and writing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Game.h"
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
        // Singletons go before the base teardown, so that none of them outlives the engine set up
        // for this test.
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

// Each key on its own, at the top of its item's range, so a key read into the wrong item shows.
TEST_F(ItemLevelTest, LoadLevelReadsEveryItemFromItsSaveKey) {
    for (int index = 0; index < ItemLevel::ITEM_COUNT; ++index) {
        SCOPED_TRACE(std::string("item ") + std::to_string(index) + " (\"" + KEY_OF_ITEM[index] + "\")");
        vh::UserDefault* store = vh::UserDefault::getInstance();
        // Zeroing all keys leaves a single non-zero value in each pass. Two swapped keys then show
        // up twice: in the item that wrongly received the value and in the one that missed it.
        for (const char* key : KEY_OF_ITEM) {
            store->setIntegerForKey(key, 0);
        }
        const int top = ItemLevel::validRange(index).max;
        // With a maximum of 0 the marked item would look like all the others and the pass would
        // prove nothing.
        ASSERT_GT(top, 0);
        store->setIntegerForKey(KEY_OF_ITEM[index], top);
        ItemLevel::getInstance()->loadLevel();
        for (int other = 0; other < ItemLevel::ITEM_COUNT; ++other) {
            EXPECT_EQ(ItemLevel::getLevel(other), other == index ? top : 0) << "item " << other;
            // The same levels are read through the single-item getter and through the whole array,
            // so the two views must agree.
            EXPECT_EQ(ItemLevel::getLevels()[other], other == index ? top : 0) << "item " << other;
        }
    }
    // Every stored value was within its range, the maximum included, so no correction may have
    // been reported.
    EXPECT_FALSE(hasLogLine("SAVE:"));
}

// The highest level each item can reach in play: arrow levels 0..9, spells 0..8 (shown as 9), the
// six arrow kinds, unlock flags, the largest ability of the arrow table per skill, a mana level per
// boss stage.
TEST_F(ItemLevelTest, EveryItemHasTheRangeItCanReachInPlay) {
    // The skill limits equal the abilities of arrow kind 5 at level 9 (30, 25, 12, 15, 9, 16), the
    // top of the upgrade path. If the arrow table grows, these ranges must grow with it, or
    // loading would cut a level that was properly earned.
    const struct {
        int index;
        int max;
    } cases[] = {
        {ItemLevel::WALL, ItemLevel::WALL_MAX},
        {ItemLevel::MANA_RESEARCH, Game::MAX_STAGE / 10},
        {ItemLevel::EQUIP_BOW, 5},
        {ItemLevel::STRENGTH, 30},
        {ItemLevel::AGILITY, 25},
        {ItemLevel::POWER_SHOT, 12},
        {ItemLevel::FATAL_BLOW, 15},
        {ItemLevel::MULTI_ARROW, 16},
        {ItemLevel::POISON_ARROW, 9},
        {ItemLevel::FIRST_SPELL, 8},
        {ItemLevel::LAST_SPELL, 8},
        {ItemLevel::FIRST_ARROW_LEVEL, 9},
        {ItemLevel::FIRST_ARROW_LEVEL + 5, 9},
        {ItemLevel::FIRST_ARROW_LOCK, 1},
        {ItemLevel::FIRST_ARROW_LOCK + 5, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemLevel::validRange(c.index).min, 0) << "item " << c.index;
        EXPECT_EQ(ItemLevel::validRange(c.index).max, c.max) << "item " << c.index;
    }
}

// A damaged or edited save: the value is brought into range, written back, and named in one warning.
TEST_F(ItemLevelTest, AStoredLevelOutsideItsRangeIsCorrectedInMemoryAndInTheStore) {
    // Most rows lie just past a limit, such as 26 for a maximum of 25 or -1 for a minimum of 0.
    // The INT_MIN and INT_MAX rows show that extreme values are clamped the same way.
    const struct {
        const char* key;
        int index;
        int stored;
        int loaded;
    } cases[] = {
        {"wall", ItemLevel::WALL, -10, 0},
        {"wall", ItemLevel::WALL, INT_MAX, ItemLevel::WALL_MAX},
        {"agility", ItemLevel::AGILITY, -8, 0},
        {"agility", ItemLevel::AGILITY, 26, 25},
        {"mana_research", ItemLevel::MANA_RESEARCH, INT_MIN, 0},
        {"equipBow", ItemLevel::EQUIP_BOW, 6, 5},
        {"equipBow", ItemLevel::EQUIP_BOW, -1, 0},
        {"multi_arrow", ItemLevel::MULTI_ARROW, 17, 16},
        {"fallingstone_level", ItemLevel::FIRST_SPELL, 9, 8},
        {"stonewall_level", ItemLevel::LAST_SPELL, -3, 0},
        {"arrow3_level", ItemLevel::FIRST_ARROW_LEVEL + 3, 10, 9},
        {"arrow2_lock", ItemLevel::FIRST_ARROW_LOCK + 2, 2, 1},
        {"arrow0_lock", ItemLevel::FIRST_ARROW_LOCK, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        logLines.clear();
        vh::UserDefault* store = vh::UserDefault::getInstance();
        store->setIntegerForKey(c.key, c.stored);
        ItemLevel::getInstance()->loadLevel();
        EXPECT_EQ(ItemLevel::getLevel(c.index), c.loaded);
        // The odd default tells a key that holds the corrected value from one that was removed
        // from the store.
        EXPECT_EQ(store->getIntegerForKey(c.key, 12345), c.loaded);
        // Only this key is out of range, so exactly one warning may appear, and the next check
        // makes sure it names the key in quotes.
        EXPECT_EQ(countLogLines("SAVE:"), 1);
        EXPECT_EQ(countLogLines(std::string("\"") + c.key + "\""), 1);
        // Corrected once: the next load finds nothing to say.
        logLines.clear();
        ItemLevel::getInstance()->loadLevel();
        EXPECT_EQ(countLogLines("SAVE:"), 0);
        // Put the key back to zero so that no level from this case is carried into the next.
        store->setIntegerForKey(c.key, 0);
    }
}

TEST_F(ItemLevelTest, KeysNeverWrittenLoadAsZero) {
    // A level set only in memory must not survive: the load has to overwrite it with zero because
    // its key was never written.
    ItemLevel::initLevel(ItemLevel::STRENGTH, 9);
    // One key that does exist shows that the store was really read and the zeros are not just an
    // untouched table.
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
    // Item 30 is the last one, the same entry as FIRST_ARROW_LOCK + 5 above, so this also pins
    // where the lock flags sit.
    EXPECT_EQ(ItemLevel::getLevel(30), 1);
    EXPECT_EQ(ItemLevel::getLevel(ItemLevel::STRENGTH), 0);
}

TEST_F(ItemLevelTest, IndicesOutsideTheTableAreRefusedWithALogLine) {
    // The table ends at item 30, so 31 and -1 are the nearest indices outside it on either side.
    ItemLevel::initLevel(31, 7);
    ItemLevel::initLevel(-1, 7);
    EXPECT_EQ(ItemLevel::getLevel(31), 0);
    EXPECT_EQ(ItemLevel::getLevel(-1), 0);
    // A refused write must not land in a neighbouring entry either.
    for (int level : ItemLevel::getLevels()) {
        EXPECT_EQ(level, 0);
    }
    // Two lines per index: one from the refused initLevel and one from the refused getLevel.
    EXPECT_EQ(countLogLines("ITEMLEVEL: no item 31"), 2);
    EXPECT_EQ(countLogLines("ITEMLEVEL: no item -1"), 2);
}

}  // namespace
