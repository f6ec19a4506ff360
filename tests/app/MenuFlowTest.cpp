#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "ShellRun.h"

namespace {

// Start-up to the research hub through touches only, with a screenshot of the loading screen while
// its textures arrive (design units of an 800 x 600 window).
const char* const TO_THE_HUB = R"(frames 14
shot loading.png
frames 30
shot title.png
tap 912 384
frames 5
tap 188 427
frames 5
tap 206 504
frames 5
dump hub.json
)";

// Two headless runs with the same seed load, draw and end alike, frame for frame.
TEST(MenuFlowTest, TwoHeadlessRunsToTheHubGiveTheSameDumpAndScreenshots) {
    ShellRun first;
    ShellRun second;
    const std::vector<std::string> args = {"--seed", "3", "--renderer", "software"};
    ASSERT_EQ(first.runScript(TO_THE_HUB, args), 0) << first.output();
    ASSERT_EQ(second.runScript(TO_THE_HUB, args), 0) << second.output();
    rapidjson::Document hub;
    hub.Parse(first.readFile("hub.json").c_str());
    ASSERT_TRUE(hub.IsObject()) << first.output();
    EXPECT_EQ(hub["scene"].GetInt(), 3);
    EXPECT_EQ(hub["param"]["playstage"].GetInt(), 0);
    EXPECT_EQ(first.readFile("hub.json"), second.readFile("hub.json"));
    for (const char* shot : {"loading.png", "title.png"}) {
        ASSERT_FALSE(first.readFile(shot).empty()) << shot;
        EXPECT_EQ(first.readFile(shot), second.readFile(shot)) << shot;
    }
    EXPECT_EQ(first.output().find("not found"), std::string::npos) << first.output();
}

// The back key on the title ends the program at once and cleanly, with the first-run save in place.
TEST(MenuFlowTest, TheBackKeyOnTheTitleEndsTheProgramWithTheSaveIntact) {
    ShellRun run;
    ASSERT_EQ(run.runScript("frames 40\nkey back\nframes 5000\ndump after.json\n", {"--dump", "end.json"}), 0)
        << run.output();
    rapidjson::Document end;
    end.Parse(run.readFile("end.json").c_str());
    ASSERT_TRUE(end.IsObject()) << run.output();
    EXPECT_EQ(end["scene"].GetInt(), 1);
    EXPECT_EQ(end["save"]["gold"].GetInt(), 4000);
    EXPECT_FALSE(end["save"]["is_frist_run"].GetBool());
    EXPECT_TRUE(run.readFile("after.json").empty());  // the script stopped with the program
}

}  // namespace
