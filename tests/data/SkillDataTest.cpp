#include <gtest/gtest.h>

#include "data/DesignSingletonContract.h"
#include "data/ItemLevel.h"
#include "data/SkillData.h"

INSTANTIATE_TYPED_TEST_SUITE_P(SkillData, DesignSingletonContract, SkillData);

namespace {

// Every level starts at 0, as in a new game; each case sets only the level it reads.
class SkillDataTest : public ::testing::Test {
  protected:
    void SetUp() override { ItemLevel::createInstance(); }
    void TearDown() override { ItemLevel::deleteInstance(); }
};

struct ValueCase {
    int type;
    int item;  // ItemLevel index the type reads
    int level;
    int value;
};

// clang-format off
constexpr ValueCase VALUE_CASES[] = {
    // wall life
    {0, ItemLevel::WALL, 0, 100}, {0, ItemLevel::WALL, 3, 130},
    // strength: arrow damage
    {7, ItemLevel::STRENGTH, 0, 20}, {7, ItemLevel::STRENGTH, 5, 40},
    // agility: shooting speed
    {8, ItemLevel::AGILITY, 0, 15}, {8, ItemLevel::AGILITY, 13, 41},
    // power shot: knock-back
    {9, ItemLevel::POWER_SHOT, 1, 8}, {9, ItemLevel::POWER_SHOT, 12, 63},
    // fatal blow: 0 without research, 5 % a level to 75 % at 14, then 1 % a level
    {10, ItemLevel::FATAL_BLOW, 0, 0}, {10, ItemLevel::FATAL_BLOW, 1, 10}, {10, ItemLevel::FATAL_BLOW, 14, 75},
    {10, ItemLevel::FATAL_BLOW, 15, 76}, {10, ItemLevel::FATAL_BLOW, 20, 81},
    // multi arrow: full damage without research, the table for 1..16, then 2 % a level from 75 %
    {11, ItemLevel::MULTI_ARROW, 0, 100}, {11, ItemLevel::MULTI_ARROW, 1, 55}, {11, ItemLevel::MULTI_ARROW, 4, 70},
    {11, ItemLevel::MULTI_ARROW, 5, 50}, {11, ItemLevel::MULTI_ARROW, 9, 50}, {11, ItemLevel::MULTI_ARROW, 13, 60},
    {11, ItemLevel::MULTI_ARROW, 16, 75}, {11, ItemLevel::MULTI_ARROW, 17, 77}, {11, ItemLevel::MULTI_ARROW, 20, 83},
    // poison arrow: slowing
    {12, ItemLevel::POISON_ARROW, 0, 0}, {12, ItemLevel::POISON_ARROW, 9, 45},
    // mana: 100 a level up to 11, then 50 a level
    {13, ItemLevel::MANA_RESEARCH, 0, 1000}, {13, ItemLevel::MANA_RESEARCH, 11, 2100},
    {13, ItemLevel::MANA_RESEARCH, 12, 2150}, {13, ItemLevel::MANA_RESEARCH, 13, 2200},
    {13, ItemLevel::MANA_RESEARCH, 21, 2600},
};
// clang-format on

TEST_F(SkillDataTest, ValueAtTheCurrentLevelFollowsEachRule) {
    for (const ValueCase& c : VALUE_CASES) {
        ItemLevel::initLevel(c.item, c.level);
        EXPECT_EQ(SkillData::getValue(c.type), c.value) << "type " << c.type << " level " << c.level;
        ItemLevel::initLevel(c.item, 0);
    }
}

TEST_F(SkillDataTest, NewGameValues) {
    EXPECT_EQ(SkillData::getValue(0), 100);
    EXPECT_EQ(SkillData::getValue(13), 1000);
    EXPECT_EQ(SkillData::getValue(7), 20);
    EXPECT_EQ(SkillData::getValue(8), 15);
}

TEST_F(SkillDataTest, EachTypeReadsOnlyItsOwnLevel) {
    ItemLevel::initLevel(ItemLevel::POISON_ARROW, 2);
    EXPECT_EQ(SkillData::getValue(12), 10);
    EXPECT_EQ(SkillData::getValue(11), 100) << "multi arrow read the poison-arrow level";
    ItemLevel::initLevel(ItemLevel::MULTI_ARROW, 7);
    EXPECT_EQ(SkillData::getValue(11), 60);
    EXPECT_EQ(SkillData::getValue(12), 10) << "poison arrow read the multi-arrow level";
}

TEST_F(SkillDataTest, UnlistedTypesGiveMinusOne) {
    for (int type : {-1, 1, 2, 3, 4, 5, 6, 14, 100}) {
        EXPECT_EQ(SkillData::getValue(type), -1) << "type " << type;
        EXPECT_EQ(SkillData::getValueByLevel(type, 3), -1) << "type " << type;
    }
    EXPECT_EQ(SkillData::getValueByLevel(11, 3), -1);
    EXPECT_EQ(SkillData::getValueByLevel(13, 3), -1);
}

// A damaged save may hold a negative level; the multi-arrow table must not be read before its start.
TEST_F(SkillDataTest, NegativeLevelsCountAsNoResearch) {
    ItemLevel::initLevel(ItemLevel::MULTI_ARROW, -3);
    ItemLevel::initLevel(ItemLevel::FATAL_BLOW, -3);
    EXPECT_EQ(SkillData::getValue(11), 100);
    EXPECT_EQ(SkillData::getValue(10), 0);
}

struct ByLevelCase {
    int type;
    int level;
    int value;
};

// Plain base + step x level, without getValue's special rules (fatal blow 0 and 20 included).
constexpr ByLevelCase BY_LEVEL_CASES[] = {
    {7, 0, 20}, {7, 9, 56}, {8, 4, 23}, {9, 2, 13}, {10, 0, 5}, {10, 20, 105}, {12, 0, 0}, {12, 7, 35},
};

TEST_F(SkillDataTest, ValueByLevelIsTheLinearPair) {
    for (const ByLevelCase& c : BY_LEVEL_CASES) {
        EXPECT_EQ(SkillData::getValueByLevel(c.type, c.level), c.value)
            << "type " << c.type << " level " << c.level;
    }
}

}  // namespace
