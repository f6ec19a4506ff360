#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <string>

#include "ShellRun.h"

namespace {

// Scene ids of the scene manager.
constexpr int TITLE = 1;
constexpr int MAP = 2;
constexpr int HUB = 3;
constexpr int BATTLE_LOADING = 4;
constexpr int BATTLE = 5;

// From a fresh save folder to the third level through touches only (design units, 1024 x 768, origin
// bottom-left): the title's start button (the centre plus (400, 0)), the first map area's button, the
// level-1 tile of its popup, the hub's continue button (its top-right corner 10 units in from the
// screen's), the end screen's next button after a win (the centre plus (180, -145)). The built-in
// player presses start in the selection window and plays each battle.
const char* const CAMPAIGN = R"(frames 44
dump title.json
tap 912 384
frames 5
dump map.json
tap 188 427
frames 5
tap 206 504
frames 5
dump hub1.json
tap 950 700
frames 3
dump loading.json
frames 120
dump selection1.json
autoplay on
wait 120000
dump end1.json
autoplay off
tap 692 239
frames 5
dump hub2.json
tap 950 700
frames 5
dump selection2.json
autoplay on
wait 150000
dump end2.json
autoplay off
tap 692 239
frames 5
dump battle3.json
quit
)";

TEST(CampaignPathTest, TouchesAloneLeadFromAFreshInstallThroughTwoWonLevelsToTheThird) {
    ShellRun run;
    // Two battles of up to 150 s each at 60 frames a second need more frames than the usual watchdog.
    ASSERT_EQ(run.runScript(CAMPAIGN, {"--seed", "3", "--frames", "40000"}), 0) << run.output();
    const struct {
        const char* dump;
        int scene;
        int stage;
    } steps[] = {
        {"title.json", TITLE, 1},       {"map.json", MAP, 1},
        {"hub1.json", HUB, 1},          {"loading.json", BATTLE_LOADING, 1},
        {"selection1.json", BATTLE, 1}, {"end1.json", BATTLE, 2},
        {"hub2.json", HUB, 2},          {"selection2.json", BATTLE, 2},
        {"end2.json", BATTLE, 3},       {"battle3.json", BATTLE, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dump);
        rapidjson::Document dump = ShellRun::parseJson(run.readFile(step.dump));
        ASSERT_TRUE(dump.IsObject()) << run.output();
        EXPECT_EQ(dump["scene"].GetInt(), step.scene);
        EXPECT_EQ(dump["param"]["stage"].GetInt(), step.stage);
        EXPECT_EQ(dump["param"]["playstage"].GetInt(), 0) << "the newest level each time";
    }
    rapidjson::Document hub = ShellRun::parseJson(run.readFile("hub1.json"));
    EXPECT_EQ(hub["save"]["gold"].GetInt(), 4000) << "a fresh install";
    for (const char* fresh : {"selection1.json", "selection2.json", "battle3.json"}) {
        SCOPED_TRACE(fresh);
        rapidjson::Document dump = ShellRun::parseJson(run.readFile(fresh));
        EXPECT_FALSE(dump["end"]["shown"].GetBool());
        EXPECT_EQ(dump["param"]["stagekills"].GetInt(), 0);
        EXPECT_EQ(dump["battle"]["monsters"].Size(), 0u) << "waiting behind the selection window";
    }

    rapidjson::Document end1 = ShellRun::parseJson(run.readFile("end1.json"));
    rapidjson::Document end2 = ShellRun::parseJson(run.readFile("end2.json"));
    for (const rapidjson::Document* end : {&end1, &end2}) {
        EXPECT_TRUE((*end)["end"]["shown"].GetBool());
        EXPECT_TRUE((*end)["end"]["win"].GetBool());
        EXPECT_GE((*end)["end"]["stars"].GetInt(), 1);
        EXPECT_GT((*end)["end"]["kills"].GetInt(), 0);
    }
    rapidjson::Document hub2 = ShellRun::parseJson(run.readFile("hub2.json"));
    EXPECT_EQ(hub2["param"]["gold"].GetInt(), end1["param"]["gold"].GetInt());

    rapidjson::Document third = ShellRun::parseJson(run.readFile("battle3.json"));
    EXPECT_EQ(run.storedValue("stage"), "3");
    EXPECT_EQ(run.storedValue("stage_1_starnums"), std::to_string(end1["end"]["stars"].GetInt()));
    EXPECT_EQ(run.storedValue("stage_2_starnums"), std::to_string(end2["end"]["stars"].GetInt()));
    EXPECT_EQ(run.storedValue("gold"), std::to_string(third["param"]["gold"].GetInt()));
    EXPECT_EQ(run.storedValue("magicStone"),
              std::to_string(20 + end1["end"]["stars"].GetInt() + end2["end"]["stars"].GetInt()));
    EXPECT_EQ(run.output().find("not found"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("rror"), std::string::npos) << run.output();
}

}  // namespace
