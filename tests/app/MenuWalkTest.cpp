/*
 * Covers the built-in player's walk through the menus, from the script syntax that starts it to
 * its effect in the running program. The parser is tested directly, line by line. The other tests
 * run whole sessions and compare a dump taken on the title with one taken on reaching the battle,
 * above all the gold, which shows whether the walk bought anything.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "AutomationScript.h"
#include "ShellRun.h"

namespace {

// The number of words decides which message a bad line gets: "autoplay level 3" is answered with
// the stage and shop forms, but "autoplay stage 1 2", one word longer, with the general list of
// autoplay forms as well. Scene 5 is accepted and 6 refused.
TEST(MenuWalkTest, TheWalkAndSceneWaitFormsParseAndBadOnesAreNamed) {
    const struct {
        const char* line;
        const char* error;  // "" when the line is good
    } lines[] = {
        {"autoplay stage 12", ""},
        {"autoplay stage 0", ""},
        {"autoplay shop off", ""},
        {"autoplay shop on", ""},
        {"untilscene 5 60000", ""},
        {"untilscene 0 0", ""},
        {"autoplay stage -1", "line 1: 'autoplay stage -1': expected 'autoplay stage N|shop on|off'"},
        {"autoplay shop maybe", "line 1: 'autoplay shop maybe': expected 'autoplay stage N|shop on|off'"},
        {"autoplay level 3", "line 1: 'autoplay level 3': expected 'autoplay stage N|shop on|off'"},
        {"autoplay stage 1 2",
         "line 1: 'autoplay stage 1 2': expected 'autoplay on|off|spells|keys|stick' or 'autoplay stage "
         "N|shop on|off'"},
        {"untilscene 6 100", "line 1: 'untilscene 6 100': expected 'untilscene ID MS'"},
        {"untilscene 5", "line 1: 'untilscene 5': expected 'untilscene ID MS'"},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        AutomationScript script;
        std::string error;
        // An empty expected error means that the line must parse, and the error must then stay
        // empty too.
        EXPECT_EQ(script.parse(l.line, error), std::string(l.error).empty());
        EXPECT_EQ(error, l.error);
    }
}

TEST(MenuWalkTest, FromTheTitleThePlayerTouchesItsWayToTheBattleAndPlaysIt) {
    ShellRun run;
    // The title is dumped before the walk is switched on, so its gold is the amount before any
    // purchase. Both waits carry a limit in milliseconds, and --frames caps the run as a whole.
    ASSERT_EQ(run.runScript("untilscene 1 10000\ndump title.json\nautoplay stage 1\nautoplay shop off\n"
                            "autoplay spells\nuntilscene 5 60000\ndump battle.json\nuntilend 600000\n"
                            "dump end.json\nquit\n",
                            {"--seed", "4", "--frames", "40000"}),
              0)
        << run.output();
    rapidjson::Document title = ShellRun::parseJson(run.readFile("title.json"));
    rapidjson::Document battle = ShellRun::parseJson(run.readFile("battle.json"));
    rapidjson::Document end = ShellRun::parseJson(run.readFile("end.json"));
    ASSERT_TRUE(title.IsObject() && battle.IsObject() && end.IsObject()) << run.output();
    EXPECT_EQ(title["scene"].GetInt(), 1);
    EXPECT_EQ(battle["scene"].GetInt(), 5) << "the walk ends in the battle";
    EXPECT_EQ(battle["param"]["playstage"].GetInt(), 0) << "the newest level, by way of the hub";
    EXPECT_EQ(battle["param"]["gold"].GetInt(), title["param"]["gold"].GetInt()) << "the shop was off";
    ASSERT_TRUE(end["end"]["shown"].GetBool());
    EXPECT_GT(end["battle"]["spellsCast"].GetInt(), 0) << "the battle's player took over";
    // The outcome of the battle is left open: a win must move the stage on to 2, a defeat must
    // leave it at 1.
    EXPECT_EQ(end["param"]["stage"].GetInt(), end["end"]["win"].GetBool() ? 2 : 1);
}

// Runs the same walk with different program options and looks at the gold on arrival in the
// battle. With --autoplay alone the gold must stay the same; adding --autoplay-shop, or giving
// neither option, must let the walk spend.
TEST(MenuWalkTest, TheAutoplayOptionBuysInTheHubOnlyWithAutoplayShop) {
    const struct {
        std::vector<std::string> args;
        bool spends;
    } cases[] = {
        {{"--autoplay"}, false},
        {{"--autoplay", "--autoplay-shop"}, true},
        {{}, true},  // a script's own walk buys unless it says `autoplay shop off`
    };
    for (const auto& c : cases) {
        // Calling back() on an empty list is undefined, so the case without options gets a label
        // of its own.
        SCOPED_TRACE(c.args.empty() ? "a script alone" : c.args.back());
        ShellRun run;
        std::vector<std::string> args = {"--seed", "4"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(
            run.runScript(
                "untilscene 1 10000\ndump title.json\nautoplay on\nautoplay stage 1\nuntilscene 5 60000\n"
                "dump battle.json\nquit\n",
                args),
            0)
            << run.output();
        rapidjson::Document title = ShellRun::parseJson(run.readFile("title.json"));
        rapidjson::Document battle = ShellRun::parseJson(run.readFile("battle.json"));
        ASSERT_TRUE(title.IsObject() && battle.IsObject()) << run.output();
        // The gold says nothing about the shop unless the walk has got through to the battle.
        ASSERT_EQ(battle["scene"].GetInt(), 5) << "the walk ends in the battle";
        const int before = title["param"]["gold"].GetInt();
        const int after = battle["param"]["gold"].GetInt();
        if (c.spends) {
            // Only the direction is checked, so changed prices do not break the test.
            EXPECT_LT(after, before);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

}  // namespace
