#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ShellRun.h"

namespace {

// Design units of the 1024 x 768 battle: the first two cards of the selection row and the end screen's
// next button (its place after a win).
constexpr const char* TAP_FIRST_CARD = "tap 257 464\n";
constexpr const char* TAP_SECOND_CARD = "tap 457 464\n";
constexpr const char* TAP_NEXT = "tap 692 239\n";
constexpr int SAMPLE_MS = 500;
constexpr int SAMPLES = 300;  // 150 s of game time: more than a stage-2 battle needs

// Stage 2 of a new game, two spells chosen by tapping their cards; the built-in player presses start
// and plays. Dumps every SAMPLE_MS.
std::string battleScript() {
    std::ostringstream text;
    text << "scene 1\nparam stage 2\nscene 5\n" << TAP_FIRST_CARD << TAP_SECOND_CARD << "autoplay on\n";
    for (int i = 0; i < SAMPLES; ++i) {
        text << "wait " << SAMPLE_MS << "\ndump s" << i << ".json\n";
    }
    return text.str();
}

// The first sample whose end screen is shown; -1 when none is.
int firstEndSample(const ShellRun& run) {
    for (int i = 0; i < SAMPLES; ++i) {
        rapidjson::Document dump = ShellRun::parseJson(run.readFile("s" + std::to_string(i) + ".json"));
        if (dump.IsObject() && dump.HasMember("end") && dump["end"]["shown"].GetBool()) {
            return i;
        }
    }
    return -1;
}

TEST(SelectionEndLoopTest, SelectionThenBattleThenEndScreenThenNextOpensTheNextBattleAndTheStoreHoldsIt) {
    ShellRun run;
    ASSERT_EQ(run.runScript(battleScript() + TAP_NEXT + "frames 2\ndump next.json\nquit\n", {"--seed", "1"}),
              0)
        << run.output();
    const int endSample = firstEndSample(run);
    ASSERT_GE(endSample, 0) << run.output();
    rapidjson::Document end = ShellRun::parseJson(run.readFile("s" + std::to_string(endSample) + ".json"));
    const rapidjson::Value& result = end["end"];
    EXPECT_TRUE(result["win"].GetBool());
    const int stars = result["stars"].GetInt();
    EXPECT_GE(stars, 1);
    const int kills = result["kills"].GetInt();
    EXPECT_GT(kills, 0);
    EXPECT_EQ(kills, end["param"]["stagekills"].GetInt());
    EXPECT_EQ(result["goldReward"].GetInt(), 7 * 2 + 50 + kills);
    EXPECT_EQ(end["param"]["stage"].GetInt(), 3);
    EXPECT_EQ(end["save"]["magicbtn1_type"].GetInt(), 1);
    EXPECT_EQ(end["save"]["magicbtn2_type"].GetInt(), 2);

    rapidjson::Document next = ShellRun::parseJson(run.readFile("next.json"));
    ASSERT_TRUE(next.IsObject()) << run.output();
    EXPECT_EQ(next["scene"].GetInt(), 5);
    EXPECT_FALSE(next["end"]["shown"].GetBool());
    EXPECT_FALSE(next["param"]["isWin"].GetBool());
    EXPECT_FALSE(next["param"]["isGameEnd"].GetBool());
    EXPECT_EQ(next["param"]["comboNums"].GetInt(), 0);
    EXPECT_EQ(next["param"]["stagekills"].GetInt(), 0);

    EXPECT_EQ(run.storedValue("stage"), "3");
    EXPECT_EQ(run.storedValue("stage_2_starnums"), std::to_string(stars));
    EXPECT_EQ(run.storedValue("gold"), std::to_string(end["param"]["gold"].GetInt()));
    EXPECT_EQ(run.storedValue("magicStone"), std::to_string(20 + stars));
}

TEST(SelectionEndLoopTest, ASigkillRightAfterTheEndScreenAppearsLosesNoneOfTheResult) {
    // The same battle, first played through to find when its end screen appears.
    ShellRun probe;
    ASSERT_EQ(probe.runScript(battleScript() + "quit\n", {"--seed", "1"}), 0) << probe.output();
    const int endSample = firstEndSample(probe);
    ASSERT_GE(endSample, 0) << probe.output();
    rapidjson::Document end = ShellRun::parseJson(probe.readFile("s" + std::to_string(endSample) + ".json"));

    // Then again, stopping at that dump and killed there, while the program still runs.
    ShellRun run;
    std::ostringstream script;
    script << "scene 1\nparam stage 2\nscene 5\n" << TAP_FIRST_CARD << TAP_SECOND_CARD << "autoplay on\n";
    for (int i = 0; i <= endSample; ++i) {
        script << "wait " << SAMPLE_MS << "\n";
    }
    script << "dump shown.json\nwait 100000000\nquit\n";
    std::ofstream(run.path("script.txt")) << script.str();
    const std::string command =
        "cd '" + run.path("") + "' && ('" + VH_VOLLEYHOLD_EXE +
        "' --headless --renderer null --seed 1 --save-dir save --script script.txt > output.txt 2>&1 & "
        "pid=$!; for i in $(seq 12000); do [ -s shown.json ] && break; sleep 0.01; done; "
        "kill -9 $pid; wait $pid; echo $? > status.txt)";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(run.readFile("status.txt"), "137\n") << "the program was still running when killed";
    rapidjson::Document shown = ShellRun::parseJson(run.readFile("shown.json"));
    ASSERT_TRUE(shown.IsObject()) << run.readFile("output.txt");
    EXPECT_TRUE(shown["end"]["shown"].GetBool());

    EXPECT_EQ(run.storedValue("stage"), "3");
    EXPECT_EQ(run.storedValue("stage_2_starnums"), std::to_string(end["end"]["stars"].GetInt()));
    EXPECT_EQ(run.storedValue("gold"), std::to_string(end["param"]["gold"].GetInt()));
    EXPECT_EQ(run.storedValue("magicStone"), std::to_string(end["param"]["stone"].GetInt()));
    EXPECT_EQ(run.storedValue("killMonster"), std::to_string(end["param"]["totalKills"].GetInt()));
}

}  // namespace
