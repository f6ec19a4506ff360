/*
 * Tests the spell table MagicData: the numbers each spell kind has at a level, the frames of its
 * up to three animation sections, and the shared status effect frames. Records exist as soon as
 * the table is created, but their frames are built on request through loadFrames, which draws on
 * the image index that GeneratedResources prepares. Most tests therefore go through kind(), which
 * loads first, while the test of lazy loading reads records through getMagicData. Expected values
 * sit in case tables ahead of the tests that walk them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/DesignSingletonContract.h"
#include "data/GeneratedResources.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"

// Runs both contract tests with MagicData as the table type.
INSTANTIATE_TYPED_TEST_SUITE_P(MagicData, DesignSingletonContract, MagicData);

namespace {

class MagicDataTest : public GeneratedResources {
  protected:
    // The base goes first: it sets the search paths and creates the ASprite index from which
    // frames are built.
    void SetUp() override {
        GeneratedResources::SetUp();
        MagicData::createInstance();
    }
    // Reverse order of SetUp: the table lets go of its frames while ASprite and the engine still
    // exist.
    void TearDown() override {
        MagicData::deleteInstance();
        GeneratedResources::TearDown();
    }

    // The record of kind `id` with its frames loaded.
    static const SigMagic& kind(int id) { return *MagicData::getInstance()->loadFrames(spellKindOf(id)); }
};

// One kind at one level, counted from 0. Durations are in milliseconds, and 0 marks a value the
// spell doesn't use. Falling stone's mana cost goes from 200 at level 0 to 1000 at level 8, which
// averages 100 a level.
struct ParameterCase {
    int kind;
    int level;
    int manaCost, damage, effectRadius, effectDuration, cellHp, slowPercent;
};

// clang-format off
const ParameterCase PARAMETER_CASES[] = {
    {1, 0, 200, 50, 105, 2000, 0, 0},    // falling stone: a 2-second burn
    {1, 8, 1000, 370, 105, 10000, 0, 0}, // a 10-second burn
    {2, 2, 400, 85, 130, 5000, 0, 0},    // lightning
    {3, 3, 400, 0, 20, 0, 40, 0},        // brambles
    {4, 1, 200, 60, 160, 2000, 0, 0},    // exploding mushroom
    {5, 0, 100, 10, 105, 2000, 0, 0},    // green twine: held 2 seconds
    {6, 4, 600, 30, 105, 0, 0, 18},      // lava: monsters move at 0.82 of their speed
    {7, 3, 500, 17, 105, 0, 0, 32},      // swamp
    {8, 2, 400, 160, 180, 4000, 0, 0},   // lava mushroom
    {9, 3, 650, 0, 50, 0, 80, 0},        // stone wall
    {10, 0, 200, 60, 105, 3000, 0, 0},   // blue twine: held 3 seconds
};
// clang-format on

TEST_F(MagicDataTest, ParametersAtALevelFollowTheDesignPairs) {
    for (const ParameterCase& c : PARAMETER_CASES) {
        const SigMagic& m = kind(c.kind);
        const auto where = ::testing::Message() << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(m.manaCost.valueAt(c.level), c.manaCost) << where;
        EXPECT_EQ(m.damage.valueAt(c.level), c.damage) << where;
        // The radius is a plain number, the same at each level, so it is compared without valueAt.
        EXPECT_EQ(m.effectRadius, c.effectRadius) << where;
        EXPECT_EQ(m.effectDuration.valueAt(c.level), c.effectDuration) << where;
        EXPECT_EQ(m.cellHp.valueAt(c.level), c.cellHp) << where;
        EXPECT_EQ(m.slowPercent.valueAt(c.level), c.slowPercent) << where;
    }
}

// Expected frame counts of the three sections; 0 means the section is empty.
struct SectionCase {
    int kind;
    int frames1, frames2, frames3;
};

// clang-format off
const SectionCase SECTION_CASES[] = {
    {1, 8, 9, 0},   {2, 10, 0, 0}, {3, 10, 0, 0},  {4, 16, 10, 9}, {5, 10, 0, 0},
    {6, 17, 16, 0}, {7, 17, 0, 0}, {8, 16, 14, 17}, {9, 13, 0, 0}, {10, 10, 0, 0},
};
// clang-format on

TEST_F(MagicDataTest, SectionsHoldTheirFramesWithoutHoles) {
    for (const SectionCase& c : SECTION_CASES) {
        const SigMagic& m = kind(c.kind);
        // The record keeps each count apart from its list, so the two could drift; both are held
        // against the same expected number. The lists are bound by reference, not copied.
        const struct {
            const std::vector<vh::SpriteFrame*>& list;
            int count;
            int expected;
        } sections[] = {{m.sectionFrames1, m.sectionFrameNum1, c.frames1},
                        {m.sectionFrames2, m.sectionFrameNum2, c.frames2},
                        {m.sectionFrames3, m.sectionFrameNum3, c.frames3}};
        for (int s = 0; s < 3; ++s) {
            const auto where = ::testing::Message() << "kind " << c.kind << " section " << s + 1;
            EXPECT_EQ(sections[s].count, sections[s].expected) << where;
            EXPECT_EQ(static_cast<int>(sections[s].list.size()), sections[s].expected) << where;
            // A null entry would still count towards the size, so a hole shows up only by looking
            // at each frame.
            for (const vh::SpriteFrame* frame : sections[s].list) {
                EXPECT_NE(frame, nullptr) << where;
            }
        }
    }
}

// The section counts from 1 and the index from 0. The number in the image name need not match the
// index: lava's index 0 shows image 01, and lava mushroom's section 1 runs from image 07 at index
// 0 to image 22 at index 15, which makes 16 frames.
struct FrameCase {
    int kind;
    int section;
    int index;
    const char* image;
};

// The ends of each image run, and the runs that begin away from 00.
// clang-format off
const FrameCase FRAME_CASES[] = {
    {1, 1, 7, "fallingstone07.png"},      {1, 2, 0, "fallingstoneblast00.png"}, {2, 1, 9, "lightning2_09.png"},
    {4, 3, 8, "fallingstoneblast08.png"}, {6, 1, 0, "lava_grow01.png"},         {6, 1, 16, "lava_grow17.png"},
    {7, 1, 16, "swamp16.png"},            {8, 1, 0, "mushroom_lava_grow07.png"}, {8, 1, 15, "mushroom_lava_grow22.png"},
    {8, 3, 16, "mushroom_lava_blast16.png"}, {9, 1, 12, "stonewall12.png"},     {10, 1, 0, "twine0_00.png"},
    {10, 1, 1, "twine1_01.png"},          {10, 1, 9, "twine1_09.png"},
};
// clang-format on

TEST_F(MagicDataTest, FramesShowTheNamedImages) {
    for (const FrameCase& c : FRAME_CASES) {
        const SigMagic& m = kind(c.kind);
        const std::vector<vh::SpriteFrame*>& list = c.section == 1   ? m.sectionFrames1
                                                    : c.section == 2 ? m.sectionFrames2
                                                                     : m.sectionFrames3;
        // Stops the test before the indexing below, since operator[] does no bounds check.
        ASSERT_LT(static_cast<size_t>(c.index), list.size()) << "kind " << c.kind << " section " << c.section;
        EXPECT_TRUE(showsImage(list[c.index], c.image))
            << "kind " << c.kind << " section " << c.section << " frame " << c.index;
    }
    // Some kinds share images: both twines open with the same one, and the exploding mushroom's
    // third section repeats the falling stone's blast. Both blast lists hold 9 frames, so one
    // index serves both.
    EXPECT_TRUE(sameImage(kind(10).sectionFrames1[0], kind(5).sectionFrames1[0]));
    for (size_t i = 0; i < kind(4).sectionFrames3.size(); ++i) {
        EXPECT_TRUE(sameImage(kind(4).sectionFrames3[i], kind(1).sectionFrames2[i])) << "blast frame " << i;
    }
}

// Sizes are asserted first because the checks index the lists directly. With the size fixed, the
// first and last image pin down the ends of each run: shock and burn images are numbered from 1,
// hit images from 0.
TEST_F(MagicDataTest, StatusEffectListsAreComplete) {
    const MagicData* data = MagicData::getInstance();
    ASSERT_EQ(data->shockFrames.size(), 4u);
    ASSERT_EQ(data->burnFrames.size(), 10u);
    ASSERT_EQ(data->hitFrames.size(), 5u);
    EXPECT_TRUE(showsImage(data->shockFrames[0], "shocked_001.png"));
    EXPECT_TRUE(showsImage(data->shockFrames[3], "shocked_004.png"));
    EXPECT_TRUE(showsImage(data->burnFrames[0], "burn_01.png"));
    EXPECT_TRUE(showsImage(data->burnFrames[9], "burn_10.png"));
    EXPECT_TRUE(showsImage(data->hitFrames[0], "beAttack0.png"));
    EXPECT_TRUE(showsImage(data->hitFrames[4], "beAttack4.png"));
}

// A record's pairs are there from the start; its frames, and so its sheets, only once loaded.
TEST_F(MagicDataTest, FramesAreLoadedOnlyWhenAskedFor) {
    // SetUp has just created this instance, so no kind is loaded yet. Calling kind() here would
    // load the frames and spoil the check.
    MagicData* data = MagicData::getInstance();
    for (int id = 1; id <= 10; ++id) {
        const SigMagic* record = data->getMagicData(spellKindOf(id));
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(data->hasFrames(spellKindOf(id))) << "kind " << id;
        EXPECT_TRUE(record->sectionFrames1.empty()) << "kind " << id;
        EXPECT_EQ(record->sectionFrameNum1, 0) << "kind " << id;
        EXPECT_GT(record->manaCost.valueAt(0), 0) << "kind " << id;
    }
    // loadFrames fills the existing record in place and returns it, so a pointer taken earlier
    // sees the frames too. The loop after it checks that the other nine kinds stay unloaded.
    EXPECT_EQ(data->loadFrames(SpellKind::SWAMP), data->getMagicData(SpellKind::SWAMP));
    for (int id = 1; id <= 10; ++id) {
        EXPECT_EQ(data->hasFrames(spellKindOf(id)), spellKindOf(id) == SpellKind::SWAMP) << "kind " << id;
    }
    const size_t loaded = data->getMagicData(SpellKind::SWAMP)->sectionFrames1.size();
    data->loadFrames(SpellKind::SWAMP);  // once: the lists do not grow
    EXPECT_EQ(data->getMagicData(SpellKind::SWAMP)->sectionFrames1.size(), loaded);
    EXPECT_EQ(data->loadFrames(SpellKind::NONE), nullptr);
    EXPECT_FALSE(data->hasFrames(SpellKind::NONE));
}

// The names a battle reads ahead are exactly the images of the record's frames, section after section.
TEST_F(MagicDataTest, ImageNamesAreTheImagesOfTheFramesInListOrder) {
    for (int id = 1; id <= 10; ++id) {
        const SigMagic& m = kind(id);
        // Joins the three sections in order, so position i here has to match name i. The exploding
        // mushroom, for example, gives 16 + 10 + 9 = 35 entries.
        std::vector<const vh::SpriteFrame*> shown(m.sectionFrames1.begin(), m.sectionFrames1.end());
        shown.insert(shown.end(), m.sectionFrames2.begin(), m.sectionFrames2.end());
        shown.insert(shown.end(), m.sectionFrames3.begin(), m.sectionFrames3.end());
        const std::vector<std::string> names = MagicData::imageNamesOf(spellKindOf(id));
        // Has to hold before the loop, which uses an index into names to read shown.
        ASSERT_EQ(names.size(), shown.size()) << "kind " << id;
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(showsImage(shown[i], names[i])) << "kind " << id << " image " << names[i];
        }
    }
    EXPECT_TRUE(MagicData::imageNamesOf(SpellKind::NONE).empty());
}

TEST_F(MagicDataTest, OnlyKindsOneToTenHaveRecords) {
    std::set<const SigMagic*> records;
    for (int id = 1; id <= 10; ++id) {
        records.insert(MagicData::getInstance()->getMagicData(spellKindOf(id)));
    }
    // Ten distinct pointers mean no two kinds share a record. Nine records and one null would also
    // make ten, so null is ruled out separately.
    EXPECT_EQ(records.size(), 10u);
    EXPECT_EQ(records.count(nullptr), 0u);
    EXPECT_EQ(MagicData::getInstance()->getMagicData(SpellKind::NONE), nullptr);
    // Covers below the range, the 0 just under the first kind, and one past the last. spellKindOf
    // maps all three to NONE; the cast skips that mapping, so getMagicData has to check the range
    // itself.
    for (int id : {-1, 0, 11}) {
        EXPECT_EQ(spellKindOf(id), SpellKind::NONE) << "kind " << id;
        // As cast from a damaged save: no record, rather than a read past the table.
        EXPECT_EQ(MagicData::getInstance()->getMagicData(static_cast<SpellKind>(id)), nullptr)
            << "kind " << id;
    }
}

}  // namespace
