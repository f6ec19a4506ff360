/*
 * Compares the arrow design tables with expected values copied into this test. Kind and level
 * select a row, and an index selects one of the abilities in it. Besides sample cells, one test
 * walks all kinds and levels as a single upgrade path, and another passes arguments outside the
 * tables, which must read as zero. The fixture creates the table singleton for each test and
 * deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/ArrowData.h"
#include "data/DesignSingletonContract.h"

// The shared contract runs on the GeneratedResources fixture, so these tests fail when the
// generated resources are not built, although the other tests here do not use them.
INSTANTIATE_TYPED_TEST_SUITE_P(ArrowData, DesignSingletonContract, ArrowData);

namespace {

class ArrowDataTest : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp skips the test body, so data() does not dereference a missing
    // instance.
    void SetUp() override { ASSERT_TRUE(ArrowData::createInstance()); }
    void TearDown() override { ArrowData::deleteInstance(); }
    const ArrowData& data() const { return *ArrowData::getInstance(); }
};

struct CostCase {
    int kind;
    int level;
    int cost;
};

// Cells from every row and the edges of every row of the cost table.
// clang-format off
constexpr CostCase COST_CASES[] = {
    {0, 0, 2000},  {0, 3, 2600},   {0, 9, 4200},   {1, 0, 4600},   {1, 7, 6200},
    {2, 0, 10000}, {2, 1, 12000},  {2, 9, 20000},  {3, 2, 32000},  {3, 9, 46000},
    {4, 3, 55000}, {4, 8, 67000},  {5, 0, 80000},  {5, 7, 105000}, {5, 9, 120000},
};
// clang-format on

TEST_F(ArrowDataTest, CostMatchesTheCostTable) {
    for (const CostCase& c : COST_CASES) {
        EXPECT_EQ(data().getCost(c.kind, c.level), c.cost) << "kind " << c.kind << " level " << c.level;
    }
}

struct AbilityCase {
    int kind;
    int level;
    // Expected values stand in the order of getAbility's index argument.
    std::array<int, ArrowData::ABILITY_COUNT> abilities;
};

// Rows picked so that every kind and every ability index changes somewhere in them.
// clang-format off
constexpr AbilityCase ABILITY_CASES[] = {
    {0, 0, {1, 1, 1, 0, 0, 0}},     {0, 5, {5, 3, 1, 0, 0, 0}},     {0, 9, {9, 4, 1, 0, 0, 0}},
    {1, 0, {10, 5, 2, 0, 0, 0}},    {1, 4, {11, 8, 2, 0, 0, 0}},    {1, 9, {12, 13, 2, 0, 0, 0}},
    {2, 1, {13, 14, 4, 0, 0, 1}},   {2, 3, {13, 14, 6, 0, 0, 2}},   {2, 9, {15, 16, 12, 0, 0, 4}},
    {3, 2, {16, 17, 12, 3, 0, 5}},  {3, 8, {18, 19, 12, 14, 0, 8}}, {3, 9, {18, 19, 12, 15, 0, 8}},
    {4, 0, {19, 20, 12, 15, 1, 9}}, {4, 6, {20, 21, 12, 15, 6, 11}}, {4, 9, {21, 22, 12, 15, 9, 12}},
    {5, 2, {23, 23, 12, 15, 9, 13}}, {5, 5, {26, 24, 12, 15, 9, 15}}, {5, 9, {30, 25, 12, 15, 9, 16}},
};
// clang-format on

TEST_F(ArrowDataTest, AbilitiesMatchTheAbilityTable) {
    for (const AbilityCase& c : ABILITY_CASES) {
        for (int index = 0; index < ArrowData::ABILITY_COUNT; ++index) {
            EXPECT_EQ(data().getAbility(c.kind, c.level, index), c.abilities[index])
                << "kind " << c.kind << " level " << c.level << " index " << index;
        }
    }
}

// The kinds form one upgrade path: no step along it, within a kind or on to the next kind, may
// lower a research level or the price.
TEST_F(ArrowDataTest, UpgradePathNeverLowersAResearchLevel) {
    // A step packs kind and level into one number. With ten levels, step 10 is kind 1 level 0 and
    // its predecessor, step 9, is kind 0 level 9, so the move to the next kind is compared too:
    // the cost goes from 4200 to 4600. Starting at 1 keeps step - 1 from going negative.
    for (int step = 1; step < ArrowData::KIND_COUNT * ArrowData::LEVEL_COUNT; ++step) {
        const int kind = step / ArrowData::LEVEL_COUNT, level = step % ArrowData::LEVEL_COUNT;
        const int prevKind = (step - 1) / ArrowData::LEVEL_COUNT,
                  prevLevel = (step - 1) % ArrowData::LEVEL_COUNT;
        for (int index = 0; index < ArrowData::ABILITY_COUNT; ++index) {
            // Equal values are allowed, because an ability may stay flat: index 2 holds 12 at both
            // level 2 and level 5 of kind 5.
            EXPECT_GE(data().getAbility(kind, level, index), data().getAbility(prevKind, prevLevel, index))
                << "kind " << kind << " level " << level << " index " << index;
        }
        EXPECT_GE(data().getCost(kind, level), data().getCost(prevKind, prevLevel))
            << "kind " << kind << " level " << level;
    }
}

TEST_F(ArrowDataTest, ArgumentsOutsideTheTablesGiveZero) {
    struct Outside {
        int kind, level, index;
    };
    // Each row puts just one argument out of range. Every axis needs its own check: with a flat
    // offset alone, kind 0 level 10 would land on kind 1 level 0 and return 10 instead of zero.
    constexpr Outside CASES[] = {{6, 0, 0}, {-1, 0, 0}, {0, 10, 0}, {0, -1, 0},
                                 {0, 0, 6}, {0, 0, -1}, {5, 9, 6}};
    for (const Outside& c : CASES) {
        EXPECT_EQ(data().getAbility(c.kind, c.level, c.index), 0)
            << c.kind << "/" << c.level << "/" << c.index;
        // getCost takes no index. The rows with a bad index have a valid kind and level, whose
        // cost is not zero (2000 for kind 0 level 0), so they are left out here.
        if (c.index == 0) {
            EXPECT_EQ(data().getCost(c.kind, c.level), 0) << c.kind << "/" << c.level;
        }
    }
}

// These lookups are static and are called without creating an instance, hence no fixture.
TEST(ArrowDataKinds, ImageAndNameKeyByKind) {
    EXPECT_EQ(ArrowData::getImageName(0), "arrow00Strength01.png");
    EXPECT_EQ(ArrowData::getImageName(3), "arrow03Toxin01.png");
    EXPECT_EQ(ArrowData::getImageName(5), "arrow05Defender01.png");
    EXPECT_EQ(ArrowData::getNameKey(1), "FengXingZhiJian");
    EXPECT_EQ(ArrowData::getNameKey(4), "HanBingZhiJian");
    EXPECT_EQ(ArrowData::getImageName(6), "");
    EXPECT_EQ(ArrowData::getNameKey(-1), "");
}

}  // namespace
