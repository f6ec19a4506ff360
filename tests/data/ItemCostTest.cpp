/*
 * Checks the price of raising a spell by one level. getCost receives only the item index and takes
 * the current level from the ItemLevel singleton, so the tests set levels there first and the
 * fixture keeps both singletons alive together.
 */
#include <gtest/gtest.h>

#include "data/DesignSingletonContract.h"
#include "data/ItemCost.h"
#include "data/ItemLevel.h"

INSTANTIATE_TYPED_TEST_SUITE_P(ItemCost, DesignSingletonContract, ItemCost);

namespace {

class ItemCostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ItemLevel::createInstance();
        ItemCost::createInstance();
    }
    void TearDown() override {
        ItemCost::deleteInstance();
        ItemLevel::deleteInstance();
    }
};

// The rows follow three lines: 5 + 2 * level for items 9 to 12, 8 + 3 * level for 13 to 16, and 10
// + 4 * level for 17 and 18. Item 15 at level 8 thus costs 8 + 24 = 32.
struct PriceCase {
    int index;  // ItemLevel index of the spell
    int level;  // its current level
    int price;  // magic stones
};

// clang-format off
constexpr PriceCase PRICE_CASES[] = {
    {9, 0, 5},   {9, 7, 19},  {10, 8, 21}, {11, 1, 7},  {12, 3, 11},
    {13, 0, 8},  {14, 2, 14}, {15, 8, 32}, {16, 5, 23},
    {17, 0, 10}, {17, 7, 38}, {18, 4, 26},
};
// clang-format on

TEST_F(ItemCostTest, PriceGrowsWithTheSpellsCurrentLevel) {
    for (const PriceCase& c : PRICE_CASES) {
        ItemLevel::initLevel(c.index, c.level);
        EXPECT_EQ(ItemCost::getInstance()->getCost(c.index), c.price)
            << "index " << c.index << " level " << c.level;
    }
}

TEST_F(ItemCostTest, IndicesThatAreNotSpellsCostNothing) {
    for (int index = 0; index < ItemLevel::ITEM_COUNT; ++index) {
        ItemLevel::initLevel(index, 4);
    }
    // Items 8 and 19 border the spell range of 9 to 18, while -1 and 31 lie outside the level
    // table.
    for (int index : {-1, 0, 3, 8, 19, 30, 31}) {
        EXPECT_EQ(ItemCost::getInstance()->getCost(index), 0) << "index " << index;
    }
}

}  // namespace
