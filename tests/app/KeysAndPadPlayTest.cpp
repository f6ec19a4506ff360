#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <string>

#include "ShellRun.h"

namespace {

// One hand that plays without a mouse: how it presses the focused button, and how the built-in
// player's battle hand is told to use it.
struct Hand {
    const char* name;
    const char* press;     // script lines pressing the focused element
    const char* autoplay;  // the battle player's hand
};

class KeysAndPadWalkTest : public testing::TestWithParam<Hand> {};

// From a fresh save: the title's Start, the map of the newest level, its level 1 tile, the hub's Continue,
// the selection's start button, a won battle and the end screen's Next, each the focus's first place.
TEST_P(KeysAndPadWalkTest, AFreshSaveWalksToAWonBattleAndNextWithoutTheMouse) {
    const Hand& hand = GetParam();
    const std::string press = std::string(hand.press) + "\n";
    const std::string script = "untilscene 1 10000\nframes 5\n" + press + "dump title.json\n" +
                               "untilscene 2 10000\nframes 10\n" + press + "frames 30\ndump popup.json\n" +
                               press + "untilscene 3 10000\nframes 20\n" + press +
                               "untilscene 5 20000\nframes 30\nautoplay " + hand.autoplay +
                               "\nuntilend 300000\nautoplay off\nframes 120\ndump end.json\n" + press +
                               "untilscene 3 20000\nframes 5\ndump final.json\n";
    ShellRun run;
    ASSERT_EQ(run.runScript(script, {"--seed", "3", "--record", run.path("walk.replay")}), 0) << run.output();

    const rapidjson::Document title = ShellRun::parseJson(run.readFile("title.json"));
    ASSERT_TRUE(title.IsObject() && title.HasMember("focus")) << run.readFile("title.json");
    ASSERT_TRUE(title["focus"].IsObject()) << "the first key shows the mark on the Start button";
    EXPECT_STREQ(title["focus"]["kind"].GetString(), "button");
    const rapidjson::Document popup = ShellRun::parseJson(run.readFile("popup.json"));
    ASSERT_TRUE(popup["focus"].IsObject()) << run.readFile("popup.json");
    EXPECT_STREQ(popup["focus"]["kind"].GetString(), "level")
        << "the popup's focus starts on the newest level";

    const rapidjson::Document end = ShellRun::parseJson(run.readFile("end.json"));
    ASSERT_TRUE(end.IsObject() && end.HasMember("end")) << run.output();
    EXPECT_TRUE(end["end"]["win"].GetBool());
    EXPECT_GT(end["end"]["stars"].GetInt(), 0);
    ASSERT_TRUE(end["focus"].IsObject());
    EXPECT_STREQ(end["focus"]["kind"].GetString(), "button");

    const rapidjson::Document last = ShellRun::parseJson(run.readFile("final.json"));
    ASSERT_TRUE(last.IsObject()) << run.output();
    EXPECT_EQ(last["scene"].GetInt(), 3) << "Next after the first level leads to the research hub";
    EXPECT_EQ(last["save"]["stage"].GetInt(), 2);
    EXPECT_EQ(last["save"]["stage_1_starnums"].GetInt(), end["end"]["stars"].GetInt());

    // What the game received: not one touch or pointer move.
    const std::string replay = run.readFile("walk.replay");
    ASSERT_NE(replay.find("\nframes "), std::string::npos) << replay.substr(0, 400);
    EXPECT_EQ(replay.find(" touch "), std::string::npos);
    EXPECT_EQ(replay.find(" pointer "), std::string::npos);
    EXPECT_EQ(run.output().find("[error]"), std::string::npos) << run.output();
}

INSTANTIATE_TEST_SUITE_P(Hands, KeysAndPadWalkTest,
                         testing::Values(Hand{"keys", "key enter", "keys"},
                                         Hand{"pad", "pad a down\npad a up", "stick"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stage-1 battle played on the virtual gamepad alone: the d-pad up to the second card and A to equip
// it, down to the start button and A, the left stick moves the aim mark, LB casts the spell of slot 1
// there, the right trigger shoots for a while.
constexpr const char* PAD_BATTLE = R"(scene 1
param stage 1
scene 5
frames 30
pad up down
pad up up
pad up down
pad up up
pad up down
pad up up
pad a down
pad a up
frames 5
pad down down
pad down up
pad down down
pad down up
pad a down
pad a up
frames 10
dump started.json
stick left 0.5 0
wait 400
stick left 0 0
wait 1000
pad lb down
frames 5
pad lb up
frames 5
dump cast.json
pad rt down
wait 4000
pad rt up
stick right 0.6 0.3
wait 500
stick right 0 0
dump final.json
)";

TEST(PadBattleTest, APadCastsASpellAtTheAimMarkAndItsReplayEndsInTheSameDump) {
    ShellRun run;
    ASSERT_EQ(run.runScript(PAD_BATTLE, {"--seed", "5", "--record", run.path("pad.replay")}), 0)
        << run.output();
    const rapidjson::Document started = ShellRun::parseJson(run.readFile("started.json"));
    const rapidjson::Document cast = ShellRun::parseJson(run.readFile("cast.json"));
    ASSERT_TRUE(started.IsObject() && started.HasMember("battle")) << run.output();
    ASSERT_TRUE(cast.IsObject() && cast.HasMember("battle")) << run.output();
    EXPECT_FALSE(started["hud"]["paused"].GetBool()) << "A on the start button started the battle";
    EXPECT_TRUE(started["battle"]["spells"].Empty());
    ASSERT_EQ(cast["battle"]["spells"].Size(), 1u) << run.readFile("cast.json");
    const rapidjson::Value& spell = cast["battle"]["spells"][0];
    EXPECT_EQ(spell["kind"].GetInt(), 2) << "lightning, the second card";
    EXPECT_GT(spell["x"].GetDouble(), 700) << "cast where the stick moved the mark, right of the middle";
    EXPECT_LT(cast["battle"]["wallMana"].GetInt(), started["battle"]["wallMana"].GetInt());

    const std::string replay = run.readFile("pad.replay");
    EXPECT_NE(replay.find(" stick left 0.5 0\n"), std::string::npos);
    EXPECT_NE(replay.find(" stick right 0.6 0.3\n"), std::string::npos);
    EXPECT_NE(replay.find(" key down 1\n"), std::string::npos) << "LB is the spell key of slot 1";
    EXPECT_EQ(replay.find(" touch "), std::string::npos);

    ShellRun again;
    std::ofstream(again.path("pad.replay"), std::ios::binary) << replay;
    ASSERT_EQ(again.run({"--headless", "--renderer", "null", "--save-dir", again.path("save"), "--replay",
                         again.path("pad.replay"), "--dump", again.path("replayed.json")}),
              0)
        << again.output();
    EXPECT_EQ(ShellRun::withoutSections(again.readFile("replayed.json"), {"ui"}),
              ShellRun::withoutSections(run.readFile("final.json"), {"ui"}));
}

}  // namespace

namespace {

// In a window the purchase card waits for the player: the focus starts on Buy, and Enter buys.
TEST(KeysAnswerCardsTest, APurchaseCardIsAnsweredWithTheKeys) {
    ShellRun run;
    ASSERT_EQ(run.runWindowedScript("untilscene 1 10000\nscene 3\nframes 20\npress ShopItemZone\nframes 10\n"
                                    "press shop_bt1\nframes 10\nkey down\nframes 2\ndump card.json\n"
                                    "key enter\nframes 20\ndump paid.json\n",
                                    "dummy"),
              0)
        << run.output();
    const rapidjson::Document card = ShellRun::parseJson(run.readFile("card.json"));
    const rapidjson::Document paid = ShellRun::parseJson(run.readFile("paid.json"));
    ASSERT_TRUE(card.IsObject() && paid.IsObject()) << run.output();
    ASSERT_TRUE(card["focus"].IsObject()) << "the card's buttons take the focus";
    EXPECT_EQ(paid["param"]["gold"].GetInt(), card["param"]["gold"].GetInt() + 8000);
}

}  // namespace
