/*
 * Plays a scripted session of the game through ShellRun and checks the two JSON dumps it leaves
 * behind. The first dump must give the start button's place in window pixels, and the second must
 * show that pressing the button changed the scene. The dumps are read only after the run has
 * exited with 0.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "ShellRun.h"

namespace {

// The entry of `ui` for the button `name`, or null.
const rapidjson::Value* button(const rapidjson::Value& ui, const std::string& name) {
    for (const rapidjson::Value& entry : ui.GetArray()) {
        // Entries without a "button" member are skipped first, because rapidjson asserts on
        // looking up a missing member.
        if (entry.HasMember("button") && entry["button"].GetString() == name) {
            // Points into the caller's document, so it is valid only while that document lives
            // unchanged.
            return &entry;
        }
    }
    return nullptr;
}

TEST(UiDumpTest, TheTitleListsItsButtonsInWindowPixelsAndPressReachesTheMap) {
    ShellRun run;
    ASSERT_EQ(run.runScript("untilscene 1 10000\nframes 30\ndump title.json\npress startBtn\n"
                            "untilscene 2 5000\nframes 30\ndump map.json\npress noSuchButton\nquit\n",
                            {"--window", "1280x720"}),
              0)
        << run.output();
    rapidjson::Document title = ShellRun::parseJson(run.readFile("title.json"));
    rapidjson::Document map = ShellRun::parseJson(run.readFile("map.json"));
    ASSERT_TRUE(title.IsObject() && map.IsObject()) << run.output();
    const rapidjson::Value* start = button(title["ui"], "startBtn");
    ASSERT_NE(start, nullptr);
    const rapidjson::Value& box = (*start)["box"];
    EXPECT_GT(box[2].GetInt(), 0);
    EXPECT_GT(box[3].GetInt(), 0);
    // box[0] is the left edge and box[2] the width, so a box at 1000 that is 200 wide ends at 1200
    // and passes.
    EXPECT_LE(box[0].GetInt() + box[2].GetInt(), 1280) << "window pixels, not design units";
    EXPECT_EQ((*start)["container"], rapidjson::Value()
                                         .SetArray()
                                         .PushBack(0, title.GetAllocator())
                                         .PushBack(0, title.GetAllocator())
                                         .PushBack(1280, title.GetAllocator())
                                         .PushBack(720, title.GetAllocator()))
        << "a button on the bare screen is contained by the whole window";
    EXPECT_EQ(map["scene"].GetInt(), 2) << "press tapped the start button";
    // Without this flag the loop would pass on a dump with no text entries at all.
    bool labelled = false;
    for (const rapidjson::Value& entry : map["ui"].GetArray()) {
        if (entry.HasMember("text")) {
            labelled = true;
            EXPECT_FALSE(entry["lines"].Empty()) << entry["text"].GetString();
        }
    }
    EXPECT_TRUE(labelled) << "the map names its areas";
    // The unknown name is only reported: the script went on to quit and the exit code checked
    // above was still 0.
    EXPECT_NE(run.output().find("SCRIPT: nothing named [noSuchButton] on screen to press"), std::string::npos)
        << run.output();
}

}  // namespace
