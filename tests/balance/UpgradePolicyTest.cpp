/*
 * Checks the policy's decisions without playing a battle. One test builds small state dumps as
 * JSON text and asks how much gold the next purchase needs; the other builds lists of played
 * battles and asks which earlier stage to replay when one cannot be won.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpgradePolicy.h"

namespace {

// A state dump holding only the 31 upgrade levels and the gold: research skills 0..8 (strength at 3),
// spell levels 9..18, arrow levels 19..24, arrow unlock flags 25..30.
std::string dump(int strength, std::vector<std::pair<int, int>> arrows, int gold = 0) {
    std::vector<int> levels(31, 0);
    levels[3] = strength;
    // Each pair is an arrow kind's level and unlock flag: {{9, 1}, {0, 1}} sets items 19 and 25 to
    // 9 and 1, then 20 and 26 to 0 and 1. Six pairs at most, or levels would run into the flags.
    for (size_t kind = 0; kind < arrows.size(); ++kind) {
        levels[19 + kind] = arrows[kind].first;
        levels[25 + kind] = arrows[kind].second;
    }
    std::string text = "{\"param\": {\"gold\": " + std::to_string(gold) + "}, \"itemLevel\": [";
    for (size_t i = 0; i < levels.size(); ++i) {
        text += (i ? "," : "") + std::to_string(levels[i]);
    }
    return text + "]}";
}

TEST(UpgradePolicyTest, TheGoldWantedIsTheCheapestArrowLevelTheHubPolicyWouldBuy) {
    const struct {
        const char* what;
        std::string dump;
        int wanted;
    } cases[] = {
        {"a fresh install: the first arrow's level 2", dump(1, {{1, 1}}), 2000},
        {"the first arrow at the top, the second unlocked", dump(9, {{9, 1}, {0, 1}}), 4600},
        {"the second kind's unlock, not a level of the first below the damage held",
         dump(10, {{5, 1}, {0, 1}}), 4600},
        {"nothing unlocked to buy", dump(9, {{9, 1}, {0, 0}}), 0},
        {"the third kind's unlock after the second at the top", dump(12, {{9, 1}, {9, 1}, {0, 1}}), 10000},
        {"no levels in the dump", "{\"param\": {\"gold\": 5}}", 0},
        {"not a dump", "garbage", 0},
    };
    // A result of 0 stands both for nothing to buy and for a dump that cannot be read.
    for (const auto& c : cases) {
        EXPECT_EQ(UpgradePolicy::goldWanted(c.dump), c.wanted) << c.what;
    }
    EXPECT_EQ(UpgradePolicy::gold(dump(1, {{1, 1}}, 4321)), 4321);
    EXPECT_EQ(UpgradePolicy::gold("{}"), 0);
}

// Sets only the fields these cases vary; the rest of the row keeps its defaults.
CampaignRow battle(int stage, bool won, int stars, bool replay = false) {
    CampaignRow row;
    row.stage = stage;
    row.won = won;
    row.stars = stars;
    row.replay = replay;
    return row;
}

// Rows stand in the order played, and a stage's later row overrides its earlier one: 50 won with
// three stars and then lost in a replay no longer counts, so stuck stage 54 falls back to 53.
// Stage 1 has no stage before it and gives 0.
TEST(UpgradePolicyTest, AStuckStageReplaysTheLastBossStageWonWithThreeStarsElseTheStageBefore) {
    const struct {
        const char* what;
        std::vector<CampaignRow> rows;
        int stuck;
        int replay;
    } cases[] = {
        {"the boss stage won with three stars", {battle(50, true, 3), battle(53, true, 2)}, 54, 50},
        {"its latest replay counts", {battle(50, true, 3), battle(50, false, 0, true)}, 54, 53},
        {"a boss stage won with two stars is not safe", {battle(50, true, 2)}, 54, 53},
        {"the stage after a boss stage", {battle(50, true, 3)}, 51, 50},
        {"a boss stage itself: the boss before it", {battle(40, true, 3)}, 50, 40},
        {"before the first boss", {}, 7, 6},
        {"the first stage has none", {}, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpgradePolicy::replayStage(c.rows, c.stuck), c.replay) << c.what;
    }
}

}  // namespace
