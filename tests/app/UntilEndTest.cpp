/*
 * Checks the `untilend` and `autoplay` script commands, first in the parser alone and then in
 * whole battles run through ShellRun. The battle tests judge the outcome from the JSON dumped
 * after `untilend` returns.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "AutomationScript.h"
#include "ShellRun.h"

namespace {

TEST(UntilEndTest, TheNewFormsParseAndABadWordIsRefused) {
    AutomationScript script;
    std::string error;
    ASSERT_TRUE(script.parse("untilend 1000\nautoplay spells\nautoplay off\n", error)) << error;
    EXPECT_EQ(script.getCommandCount(), 3u);
    // The bound is required, so `untilend` alone is refused.
    EXPECT_FALSE(script.parse("untilend\n", error));
    EXPECT_FALSE(script.parse("autoplay picks\n", error));
    // Lines count from 1, and this message has replaced the one left by the failed parse before
    // it.
    EXPECT_EQ(error, "line 1: 'autoplay picks': expected 'autoplay on|off|spells|keys|stick'");
}

TEST(UntilEndTest, ItStopsAtTheEndScreenOrAtItsBound) {
    ShellRun run;
    // The first `untilend` runs out at 2000 ms with the battle still going, and the second carries
    // on from there to the end screen.
    ASSERT_EQ(run.runScript("param stage 1\nscene 5\nautoplay spells\nuntilend 2000\ndump early.json\n"
                            "untilend 600000\ndump end.json\nquit\n",
                            {"--seed", "4", "--frames", "40000"}),
              0)
        << run.output();
    rapidjson::Document early = ShellRun::parseJson(run.readFile("early.json"));
    rapidjson::Document end = ShellRun::parseJson(run.readFile("end.json"));
    // Both must be objects before the lookups below, since rapidjson asserts on a member lookup in
    // anything else.
    ASSERT_TRUE(early.IsObject() && end.IsObject()) << run.output();
    EXPECT_FALSE(early["end"]["shown"].GetBool()) << "two seconds are not a battle";
    EXPECT_TRUE(end["end"]["shown"].GetBool());
    // It stops on the frame the end screen shows: far sooner than the bound.
    EXPECT_LT(end["battle"]["gameTime"].GetInt(), 300000);
    // With `autoplay spells` the player picked spells in the selection window and cast them.
    EXPECT_GT(end["battle"]["spellsCast"].GetInt(), 0);
    EXPECT_GT(end["save"]["magicbtn1_type"].GetInt(), 0) << "a spell in the first slot";
}

TEST(UntilEndTest, PlainAutoplayKeepsTheSpellsTheSaveHolds) {
    ShellRun run;
    // Same stage and seed as the test above, but with `autoplay on`, so the spell count can differ
    // only through the script.
    ASSERT_EQ(run.runScript("param stage 1\nscene 5\nautoplay on\nuntilend 600000\ndump end.json\nquit\n",
                            {"--seed", "4", "--frames", "40000"}),
              0)
        << run.output();
    rapidjson::Document end = ShellRun::parseJson(run.readFile("end.json"));
    ASSERT_TRUE(end.IsObject()) << run.output();
    EXPECT_TRUE(end["end"]["shown"].GetBool());
    EXPECT_EQ(end["battle"]["spellsCast"].GetInt(), 0) << "a fresh save equips no spell";
}

}  // namespace
