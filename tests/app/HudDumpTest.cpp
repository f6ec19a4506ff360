/*
 * Plays one scripted session and takes four dumps: before the battle scene, after nine seconds of
 * battle, two frames after a tap on the pause button, and 120 frames after that. The first must
 * lack the "hud" member and the other three must have it. The last two are then compared with each
 * other to show that the pause holds.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "ShellRun.h"

namespace {

// The pause button's middle: 80 units wide, its right edge 20 units in, 60 below the top (1024 x 768).
constexpr const char* TAP_PAUSE = "tap 964 708\n";

TEST(HudDumpTest, TheDumpHoldsTheHudOnlyDuringABattleAndShowsThePause) {
    ShellRun run;
    const std::string script =
        std::string("dump menu.json\nparam stage 1\nscene 5\ntap 512 164\nwait 9000\ndump running.json\n") +
        TAP_PAUSE + "frames 2\ndump paused.json\nframes 120\ndump later.json\n";
    ASSERT_EQ(run.runScript(script), 0) << run.output();

    rapidjson::Document menu = ShellRun::parseJson(run.readFile("menu.json"));
    ASSERT_TRUE(menu.IsObject()) << run.readFile("menu.json");
    EXPECT_FALSE(menu.HasMember("hud"));

    rapidjson::Document running = ShellRun::parseJson(run.readFile("running.json"));
    // Stops the test here, because the lookups below need an existing "hud" member.
    ASSERT_TRUE(running.IsObject() && running.HasMember("hud")) << run.readFile("running.json");
    const rapidjson::Value& hud = running["hud"];
    EXPECT_FALSE(hud["paused"].GetBool());
    EXPECT_EQ(hud["selected"].GetInt(), 20);
    EXPECT_EQ(hud["shownCombo"].GetInt(), 0);
    EXPECT_EQ(hud["shownGold"].GetInt(), running["param"]["gold"].GetInt());
    EXPECT_LT(hud["progress"].GetDouble(), 900);  // the marker has left the right end
    EXPECT_GT(hud["progress"].GetDouble(), 600);

    rapidjson::Document paused = ShellRun::parseJson(run.readFile("paused.json"));
    ASSERT_TRUE(paused.IsObject() && paused.HasMember("hud")) << run.readFile("paused.json");
    EXPECT_TRUE(paused["hud"]["paused"].GetBool());
    rapidjson::Document later = ShellRun::parseJson(run.readFile("later.json"));
    ASSERT_TRUE(later.IsObject() && later.HasMember("hud")) << run.readFile("later.json");
    EXPECT_TRUE(later["hud"]["paused"].GetBool());
    // Exact equality of doubles is wanted: a marker that moved even slightly during the 120 frames
    // fails.
    EXPECT_EQ(later["hud"]["progress"].GetDouble(), paused["hud"]["progress"].GetDouble());
    // Two empty lists would also be equal, so the comparison below needs at least one monster on
    // the field.
    EXPECT_GT(paused["battle"]["monsters"].Size(), 0u);
    EXPECT_TRUE(later["battle"]["monsters"] == paused["battle"]["monsters"]);  // nobody moved
}

}  // namespace
