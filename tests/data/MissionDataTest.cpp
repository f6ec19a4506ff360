/*
 * Checks the three section records that MissionData hands out against a table of expected
 * formation sizes, start times and stream intervals. Each test sets the global stage numbers in
 * Param first and then asks for a section, because a record is filled from those numbers at the
 * moment it is requested. The singleton and the Param values outlive a single test, so the fixture
 * creates the one and resets both around every test.
 */
#include <gtest/gtest.h>

#include "core/Param.h"
#include "data/DesignSingletonContract.h"
#include "data/MissionData.h"
#include "data/SigMission.h"

INSTANTIATE_TYPED_TEST_SUITE_P(MissionData, DesignSingletonContract, MissionData);

namespace {

class MissionDataTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(MissionData::createInstance()); }
    void TearDown() override {
        // The stage numbers are static, so a value left behind would choose the stage for
        // whichever test runs next.
        MissionData::deleteInstance();
        Param::stage = 0;
        Param::playstage = 0;
    }

    // Maps the 1-based section numbers of the case table to the 0-based getters; 3 falls to the
    // default branch.
    static SigMission* section(int number) {
        MissionData* data = MissionData::getInstance();
        switch (number) {
            case 1:
                return data->getMission0();
            case 2:
                return data->getMission1();
            default:
                return data->getMission2();
        }
    }
};

struct SectionCase {
    int stage;
    int section;  // 1..3
    int size1, start1, size2, start2;
    int streamInterval;  // ms
};

// clang-format off
constexpr SectionCase SECTION_CASES[] = {
    {1, 1, 1, 10, 1, 20, 2985},   {1, 2, 1, 10, 1, 20, 2985},   {1, 3, 3, 14, 3, 25, 2985},
    {30, 1, 5, 10, 6, 20, 2550},  {30, 2, 5, 11, 6, 21, 2550},  {30, 3, 7, 16, 7, 27, 2550},
    {186, 1, 28, 10, 32, 20, 210}, {187, 1, 28, 10, 32, 20, 200}, {187, 2, 25, 16, 28, 26, 200},
    {187, 3, 34, 26, 34, 37, 200}, {400, 3, 69, 40, 69, 51, 200},
};
// clang-format on

TEST_F(MissionDataTest, SectionsFollowThePlayedStage) {
    for (const SectionCase& c : SECTION_CASES) {
        // Must precede section(), which fills the record from the current stage.
        Param::stage = c.stage;
        const SigMission* mission = section(c.section);
        const auto where = ::testing::Message() << "stage " << c.stage << " section " << c.section;
        EXPECT_EQ(mission->formationSizes[1], c.size1) << where;
        EXPECT_EQ(mission->startTimes[1], c.start1) << where;
        EXPECT_EQ(mission->formationSizes[2], c.size2) << where;
        EXPECT_EQ(mission->startTimes[2], c.start2) << where;
        // The total time equals the start of the second formation: 27 for stage 30, section 3.
        EXPECT_EQ(mission->totalTime, c.start2) << where;
        EXPECT_EQ(mission->streamIntervals[0], c.streamInterval) << where;
        EXPECT_EQ(mission->entryCount, SigMission::ENTRY_COUNT) << where;
        for (int entry = 0; entry < SigMission::ENTRY_COUNT; ++entry) {
            EXPECT_EQ(mission->monsterKinds[entry], SigMission::RANDOM_KIND) << where << " entry " << entry;
        }
        EXPECT_EQ(mission->streamIntervals[1], 0) << where;
        EXPECT_EQ(mission->streamIntervals[2], 0) << where;
    }
}

TEST_F(MissionDataTest, ReplayStageWinsOverProgressStage) {
    Param::stage = 30;
    // A non-zero playstage overrides stage: 1 gives size 3, and 0 falls back to stage 30 with size
    // 7.
    Param::playstage = 1;
    EXPECT_EQ(MissionData::getInstance()->getMission2()->formationSizes[1], 3);
    Param::playstage = 0;
    EXPECT_EQ(MissionData::getInstance()->getMission2()->formationSizes[1], 7);
}

// Each section keeps its own record, so asking for all three at battle start keeps all three.
TEST_F(MissionDataTest, AskingAgainRewritesTheSameRecord) {
    Param::stage = 1;
    SigMission* first = MissionData::getInstance()->getMission1();
    SigMission* other = MissionData::getInstance()->getMission2();
    EXPECT_NE(first, other);
    Param::stage = 30;
    // The record is rewritten in place, so pointers from earlier calls see the new stage: start 10
    // becomes 11, while the unasked section 3 keeps 14 instead of 16.
    EXPECT_EQ(MissionData::getInstance()->getMission1(), first);
    EXPECT_EQ(first->startTimes[1], 11);
    EXPECT_EQ(other->startTimes[1], 14) << "section 3 changed without being asked for";
}

}  // namespace
