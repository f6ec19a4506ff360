#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>

#include "ShellRun.h"

namespace {

// Design units of the 1024 x 768 battle: the first two cards of the selection row, the pause button's
// middle and the pause menu's buttons (the screen's centre plus their offsets).
constexpr const char* TAP_CARDS = "tap 257 464\ntap 457 464\n";
constexpr const char* TAP_PAUSE = "tap 964 708\n";
constexpr const char* TAP_RESUME = "tap 512 514\n";
constexpr const char* TAP_RETRY = "tap 512 404\n";
constexpr const char* TAP_EXIT = "tap 512 294\n";
constexpr int PAUSE_AT_MS = 8000;
constexpr int PAUSE_MS = 10000;
constexpr int SAMPLE_MS = 2000;
constexpr int SAMPLES = 60;  // 120 s after the pause: past the end of a stage-1 battle

// A stage-1 battle with falling stone and lightning tapped into the slots (their strikes draw random
// offsets), played by the built-in player; `pause` (script lines) runs PAUSE_AT_MS into it, then a dump
// every SAMPLE_MS.
std::string battleScript(const std::string& pause) {
    std::ostringstream text;
    text << "scene 1\nparam stage 1\nscene 5\n"
         << TAP_CARDS << "autoplay on\nwait " << PAUSE_AT_MS << "\n"
         << pause;
    for (int i = 0; i < SAMPLES; ++i) {
        text << "wait " << SAMPLE_MS << "\ndump s" << i << ".json\n";
    }
    return text.str() + "quit\n";
}

// The dump without its clock readings (the game-time stamp of the last kill) and without the save
// section, which the pause menu writes when it closes (see PauseSavesTheBattleSoFar).
rapidjson::Document withoutClock(const std::string& text) {
    rapidjson::Document dump = ShellRun::parseJson(text);
    if (dump.IsObject()) {
        dump.RemoveMember("save");
        if (dump.HasMember("param")) {
            dump["param"].RemoveMember("comboPreTime");
        }
    }
    return dump;
}

struct PauseCase {
    const char* name;
    std::string pause;     // the pause, PAUSE_MS of virtual time and the resume, as script lines
    std::string unpaused;  // what the run without a pause does instead, frame for frame of the battle
};

class PauseResumeTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseResumeTest, ABattlePausedTenSecondsEndsLikeOneNeverPaused) {
    const PauseCase& c = GetParam();
    ShellRun unpaused;
    ShellRun paused;
    ASSERT_EQ(unpaused.runScript(battleScript(c.unpaused), {"--seed", "7"}), 0) << unpaused.output();
    ASSERT_EQ(paused.runScript(battleScript(c.pause), {"--seed", "7"}), 0) << paused.output();
    rapidjson::Document during = ShellRun::parseJson(paused.readFile("during.json"));
    ASSERT_TRUE(during.IsObject() && during.HasMember("hud")) << paused.output();
    ASSERT_TRUE(during["hud"]["paused"].GetBool()) << "the pause menu is up for the 10 s";
    int withMonsters = 0;
    int withStrikes = 0;
    bool ended = false;
    for (int i = 0; i < SAMPLES; ++i) {
        SCOPED_TRACE("sample " + std::to_string(i) + ", " + std::to_string((i + 1) * SAMPLE_MS) +
                     " ms after the resume");
        const std::string name = "s" + std::to_string(i) + ".json";
        rapidjson::Document expected = withoutClock(unpaused.readFile(name));
        rapidjson::Document shown = withoutClock(paused.readFile(name));
        ASSERT_TRUE(expected.IsObject() && expected.HasMember("battle")) << unpaused.output();
        ASSERT_TRUE(shown.IsObject() && shown.HasMember("battle")) << paused.output();
        EXPECT_FALSE(shown["hud"]["paused"].GetBool());
        for (const char* section : {"battle", "hud", "param", "end", "itemLevel", "scene"}) {
            EXPECT_TRUE(shown[section] == expected[section]) << section << ":\n"
                                                             << paused.readFile(name) << "\nexpected\n"
                                                             << unpaused.readFile(name);
        }
        withMonsters += expected["battle"]["monsters"].Size() > 0 ? 1 : 0;
        withStrikes += expected["battle"]["spells"].Size() > 0 ? 1 : 0;
        if (expected["end"]["shown"].GetBool()) {
            ended = true;
            // Once the end screen has saved the result, the save stores agree too.
            EXPECT_EQ(paused.readFile(name), unpaused.readFile(name));
        }
    }
    // Equal dumps of an empty field would prove little: the samples cover a fought battle to its end.
    EXPECT_GE(withMonsters, 20);
    EXPECT_GE(withStrikes, 1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(paused.output().find("not found"), std::string::npos) << paused.output();
}

// The key acts in the frame it is pressed, before the battle moves; a tap's finger goes down one frame
// before the pause button acts on its release, and that frame the battle still runs.
INSTANTIATE_TEST_SUITE_P(Ways, PauseResumeTest,
                         ::testing::Values(PauseCase{"BackKey",
                                                     "key back\nwait " + std::to_string(PAUSE_MS) +
                                                         "\ndump during.json\nkey back\n",
                                                     ""},
                                           PauseCase{"PauseButton",
                                                     std::string(TAP_PAUSE) + "wait " +
                                                         std::to_string(PAUSE_MS) + "\ndump during.json\n" +
                                                         TAP_RESUME,
                                                     "frames 1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PauseMenuRunTest, PauseSavesTheBattleSoFarWhenTheMenuCloses) {
    ShellRun run;
    ASSERT_EQ(run.runScript("scene 1\nparam stage 1\nscene 5\n" + std::string(TAP_CARDS) +
                                "autoplay on\nwait 8000\nkey back\ndump paused.json\nwait 1000\nkey back\n"
                                "frames 1\ndump resumed.json\nquit\n",
                            {"--seed", "7"}),
              0)
        << run.output();
    rapidjson::Document paused = ShellRun::parseJson(run.readFile("paused.json"));
    rapidjson::Document resumed = ShellRun::parseJson(run.readFile("resumed.json"));
    ASSERT_TRUE(paused.IsObject() && resumed.IsObject()) << run.output();
    ASSERT_GT(paused["param"]["totalKills"].GetInt(), 0) << "the built-in player has killed by now";
    EXPECT_EQ(resumed["save"]["gold"].GetInt(), paused["param"]["gold"].GetInt());
    EXPECT_EQ(resumed["save"]["killMonster"].GetInt(), paused["param"]["totalKills"].GetInt());
}

// The built-in player plays with the one finger a script has, so it is switched off (its finger lifts)
// before the script's own taps.
TEST(PauseMenuRunTest, RetryStartsAFreshBattleOfTheSameLevelAndExitOpensTheHub) {
    ShellRun run;
    const std::string battle = "scene 1\nparam stage 2\nscene 5\n" + std::string(TAP_CARDS) +
                               "autoplay on\nwait 12000\ndump before.json\nautoplay off\n" + TAP_PAUSE +
                               "frames 2\n";
    ASSERT_EQ(
        run.runScript(battle + TAP_RETRY + "frames 2\ndump retried.json\n" + "tap 512 164\nwait 3000\n" +
                          TAP_PAUSE + "frames 2\n" + TAP_EXIT + "frames 2\ndump exited.json\nquit\n",
                      {"--seed", "3"}),
        0)
        << run.output();
    rapidjson::Document before = ShellRun::parseJson(run.readFile("before.json"));
    rapidjson::Document retried = ShellRun::parseJson(run.readFile("retried.json"));
    rapidjson::Document exited = ShellRun::parseJson(run.readFile("exited.json"));
    ASSERT_TRUE(before.IsObject() && retried.IsObject() && exited.IsObject()) << run.output();
    ASSERT_GT(before["param"]["stagekills"].GetInt(), 0);
    ASSERT_LT(before["hud"]["progress"].GetDouble(), 900);

    EXPECT_EQ(retried["scene"].GetInt(), 5);
    EXPECT_EQ(retried["param"]["stage"].GetInt(), 2);
    EXPECT_EQ(retried["param"]["stagekills"].GetInt(), 0);
    EXPECT_EQ(retried["param"]["comboNums"].GetInt(), 0);
    EXPECT_EQ(retried["battle"]["monsters"].Size(), 0u);
    EXPECT_EQ(retried["battle"]["spells"].Size(), 0u);
    EXPECT_EQ(retried["battle"]["wallLife"].GetInt(), 100);
    EXPECT_EQ(retried["hud"]["progress"].GetDouble(), 900);
    EXPECT_FALSE(retried["hud"]["paused"].GetBool())
        << "the fresh battle waits behind its selection, unpaused";
    EXPECT_FALSE(retried["end"]["shown"].GetBool());
    EXPECT_EQ(retried["save"]["magicbtn1_type"].GetInt(), 1) << "the chosen spells stay";

    EXPECT_EQ(exited["scene"].GetInt(), 3);
    EXPECT_FALSE(exited.HasMember("hud"));
    EXPECT_EQ(run.output().find("not found"), std::string::npos) << run.output();
}

}  // namespace
