#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "ShellRun.h"

namespace {

// Two fingers at once in a seeded stage-1 battle, as on a phone: finger 1 is held on the battlefield
// while finger 2 drags brambles from the first spell slot (272, 50) onto the cell at (410, 350), grid
// index 12, and lifts there; then finger 1 lifts too.
const char* const TWO_FINGERS =
    "scene 1\nset magicbtn1_type 3\nparam stage 1\nscene 5\nframes 30\ntap 512 164\nwait 1500\n"
    "touch 700 400 1\nwait 500\n"
    "touch 272 50 2\nmove 340 200 2\nmove 410 350 2\nframes 2\nrelease 2\ndump placed.json\n"
    "wait 1500\ndump held.json\n"
    "release 1\nwait 3000\ndump lifted.json\nquit\n";

constexpr int BRAMBLES = 3;
constexpr int BRAMBLES_COST = 100;  // mana at upgrade level 0
constexpr int CELL = 12;

TEST(FingersBattleTest, OneFingerShootsWhileAnotherPlacesACellSpell) {
    ShellRun run;
    ASSERT_EQ(run.runScript(TWO_FINGERS, {"--seed", "3"}), 0) << run.output();
    rapidjson::Document placed = ShellRun::parseJson(run.readFile("placed.json"));
    rapidjson::Document held = ShellRun::parseJson(run.readFile("held.json"));
    rapidjson::Document lifted = ShellRun::parseJson(run.readFile("lifted.json"));
    ASSERT_TRUE(placed.IsObject() && held.IsObject() && lifted.IsObject()) << run.output();
    EXPECT_EQ(placed["battle"]["cells"][CELL]["kind"].GetInt(), BRAMBLES);
    EXPECT_EQ(placed["battle"]["wallMana"].GetInt(), 1000 - BRAMBLES_COST);
    EXPECT_EQ(placed["hud"]["selected"].GetInt(), 20) << "the second finger's release ended the cast";
    // Arrows fly for well under 1.5 s: one in the air then was loosed after the spell's finger lifted.
    EXPECT_GT(held["battle"]["arrows"].GetInt(), 0) << "the bow stopped with the other finger";
    EXPECT_EQ(lifted["battle"]["arrows"].GetInt(), 0) << "the bow shoots on with no finger down";
}

}  // namespace
