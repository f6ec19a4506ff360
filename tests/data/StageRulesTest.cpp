/*
 * Checks the arithmetic that turns a stage number into its boss status, its map's first stage and
 * its gold. Fixed cases pin exact values, and a sweep over the stages of all maps checks that
 * rewards keep rising. The rules are called without an object, so no fixture is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/StageRules.h"

namespace {

TEST(StageRulesTest, EveryTenthStageIsABossStage) {
    struct Case {
        int stage;
        bool boss;
        // 0 means that no boss stage has come yet, as for stages 1 to 9.
        int bossAtOrBefore;
    };
    const Case cases[] = {
        {1, false, 0},   {9, false, 0},  {10, true, 10},   {11, false, 10},
        {79, false, 70}, {80, true, 80}, {240, true, 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageRules::isBossStage(c.stage), c.boss) << "stage " << c.stage;
        EXPECT_EQ(StageRules::bossStageAtOrBefore(c.stage), c.bossAtOrBefore) << "stage " << c.stage;
    }
}

TEST(StageRulesTest, EachMapHoldsEightyStagesInTurn) {
    // The starts follow 1 + 80 x map. If MAP_COUNT grew, the new entries would be 0 and fail until
    // filled in.
    const int firstStages[StageRules::MAP_COUNT] = {1, 81, 161};
    for (int map = 0; map < StageRules::MAP_COUNT; ++map) {
        EXPECT_EQ(StageRules::firstStageOfMap(map), firstStages[map]) << "map " << map;
    }
}

TEST(StageRulesTest, AWinPaysByStageNumberBonusAndKillsAndALossTheKillsOnly) {
    struct Case {
        bool won;
        int stage;
        int kills;
        int gold;
    };
    const Case cases[] = {
        {true, 1, 0, 57},      // 7 x 1 + 50
        {true, 9, 26, 139},    // 7 x 9 + 50 + 26
        {true, 10, 26, 246},   // a boss stage: 17 x 10 + 50 + 26
        {true, 240, 0, 4130},  // 17 x 240 + 50
        {false, 10, 26, 26},  {false, 3, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageRules::goldFor(c.won, c.stage, c.kills), c.gold)
            << (c.won ? "won" : "lost") << " stage " << c.stage << " with " << c.kills << " kills";
    }
}

// A later stage never pays less than an earlier one of the same kind, a boss stage pays more than the
// stage before it, and a win more than a loss.
TEST(StageRulesTest, RewardsRiseAlongTheStages) {
    const auto winGold = [](int stage) { return StageRules::goldFor(true, stage, 0); };
    const int lastStage = StageRules::MAP_COUNT * StageRules::STAGES_PER_MAP;
    for (int stage = 2; stage <= lastStage; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Finds the previous stage paid by the same formula: 20 looks back to 10, 12 to 11, and 11
        // skips boss stage 10 to reach 9. The skip matters because stage 11 wins 7 x 11 + 50 =
        // 127, less than the 220 of stage 10.
        const int sameKindBefore = StageRules::isBossStage(stage)       ? stage - StageRules::BOSS_EVERY
                                   : StageRules::isBossStage(stage - 1) ? stage - 2
                                                                        : stage - 1;
        // Stage 10 looks back to 0, so the first boss stage has nothing to compare with.
        if (sameKindBefore >= 1) {
            EXPECT_GT(winGold(stage), winGold(sameKindBefore));
        }
        if (StageRules::isBossStage(stage)) {
            EXPECT_GT(winGold(stage), winGold(stage - 1));
        }
        EXPECT_GT(winGold(stage), StageRules::goldFor(false, stage, 0));
    }
}

}  // namespace
