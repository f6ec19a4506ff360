/*
 * Presses the pause key in scripted sessions and judges its effect by the dumps. In a battle, the
 * first press must freeze the "battle" section and the second must set it going again; on the
 * title, a press must change neither the scene nor bring up a HUD.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "ShellRun.h"

namespace {

TEST(PauseKeyTest, ThePauseKeyOpensThePauseMenuAndStopsTheBattleUntilItIsPressedAgain) {
    ShellRun run;
    // One frame passes between the key and the first dump; the next dump follows 3000 ms later,
    // still in the pause.
    ASSERT_EQ(run.runScript("scene 1\nparam stage 1\nscene 5\nautoplay on\nwait 3000\nkey p\nframes 1\n"
                            "dump paused.json\nwait 3000\ndump still.json\nkey p\nwait 3000\n"
                            "dump resumed.json\n",
                            {"--seed", "4"}),
              0)
        << run.output();
    rapidjson::Document paused = ShellRun::parseJson(run.readFile("paused.json"));
    rapidjson::Document resumed = ShellRun::parseJson(run.readFile("resumed.json"));
    ASSERT_TRUE(paused.IsObject() && paused.HasMember("hud")) << run.readFile("paused.json");
    EXPECT_TRUE(paused["hud"]["paused"].GetBool());
    // The battle stands still; only the HUD's gold counter may finish rolling up.
    rapidjson::Document still = ShellRun::parseJson(run.readFile("still.json"));
    ASSERT_TRUE(still.IsObject() && still.HasMember("battle"));
    EXPECT_TRUE(still["battle"] == paused["battle"]) << "nothing moves in a pause";
    ASSERT_TRUE(resumed.IsObject() && resumed.HasMember("hud"));
    EXPECT_FALSE(resumed["hud"]["paused"].GetBool());
    // Shows that the battle does change over 3000 ms when it runs, so the equality above is not
    // trivial.
    EXPECT_FALSE(resumed["battle"] == paused["battle"]);
}

TEST(PauseKeyTest, ThePauseKeyDoesNothingBeforeTheBattleStartsOrOnOtherScreens) {
    ShellRun run;
    ASSERT_EQ(run.runScript("scene 1\nkey p\nframes 2\ndump title.json\n"), 0) << run.output();
    rapidjson::Document title = ShellRun::parseJson(run.readFile("title.json"));
    ASSERT_TRUE(title.IsObject());
    EXPECT_EQ(title["scene"].GetInt(), 1);
    EXPECT_FALSE(title.HasMember("hud"));
}

}  // namespace
