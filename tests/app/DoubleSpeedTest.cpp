// The F key's double speed, through the real executable: the battle's clock and everything on it run
// two steps a frame, a "×2" mark shows it, and it goes off when the battle ends.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <string>

#include "ShellRun.h"
#include "vh/render/Image.h"

namespace {

// Opens a level-1 battle and presses the spell-selection window's start button.
const std::string START = "scene 1\nparam stage 1\nscene 5\ntap 512 164\nframes 2\n";

int gameTime(const rapidjson::Document& dump) {
    return dump["battle"]["gameTime"].GetInt();
}

// Gold pixels of the mark's colour in the box below the pause button where the mark sits (in the
// 800 x 600 picture its right edge is 24 pixels in from the right, its middle near y = 103), against
// hills, trees and sky.
long markPixels(const ShellRun& run, const std::string& name) {
    const std::string bytes = run.readFile(name);
    vh::Image image;
    if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        return -1;
    }
    long count = 0;
    for (int y = 80; y < 130 && y < image.getHeight(); ++y) {
        for (int x = 700; x < image.getWidth(); ++x) {
            const vh::Color4B p = image.getPixel(x, y);
            count += p.r > 220 && p.g > 180 && p.b < 110;
        }
    }
    return count;
}

TEST(DoubleSpeedTest, TheBattleReachesTheSameGameTimeInHalfTheFramesWithTheMarkShown) {
    ShellRun normal;
    ASSERT_EQ(
        normal.runScript(START + "frames 2\ndump from.json\nframes 120\ndump to.json\nshot normal.png\n",
                         {"--seed", "5", "--renderer", "software"}),
        0)
        << normal.output();
    ShellRun fast;
    ASSERT_EQ(
        fast.runScript(START + "key f\nframes 2\ndump from.json\nframes 60\ndump to.json\nshot fast.png\n",
                       {"--seed", "5", "--renderer", "software"}),
        0)
        << fast.output();
    rapidjson::Document slowFrom = ShellRun::parseJson(normal.readFile("from.json"));
    rapidjson::Document slowTo = ShellRun::parseJson(normal.readFile("to.json"));
    rapidjson::Document quickFrom = ShellRun::parseJson(fast.readFile("from.json"));
    rapidjson::Document quickTo = ShellRun::parseJson(fast.readFile("to.json"));
    for (const rapidjson::Document* dump : {&slowFrom, &slowTo, &quickFrom, &quickTo}) {
        ASSERT_TRUE(dump->IsObject() && dump->HasMember("battle")) << normal.output() << fast.output();
    }
    EXPECT_EQ(slowTo["battle"]["speed"].GetInt(), 1);
    EXPECT_EQ(quickTo["battle"]["speed"].GetInt(), 2);
    // 120 frames of about 16 ms at normal speed; 60 at double speed span the same, give or take the
    // one-millisecond steps of the virtual frame clock.
    const int slowSpan = gameTime(slowTo) - gameTime(slowFrom);
    const int quickSpan = gameTime(quickTo) - gameTime(quickFrom);
    EXPECT_GT(slowSpan, 1900);
    EXPECT_NEAR(quickSpan, slowSpan, 17) << "normal " << slowSpan << " ms, double " << quickSpan << " ms";
    EXPECT_FALSE(slowTo["battle"]["speedMark"].GetBool());
    EXPECT_TRUE(quickTo["battle"]["speedMark"].GetBool());
    EXPECT_GT(markPixels(fast, "fast.png"), 40) << "the ×2 mark is not drawn";
    EXPECT_EQ(markPixels(normal, "normal.png"), 0) << "a mark at normal speed";
}

TEST(DoubleSpeedTest, FAgainGoesBackToNormalSpeedAndFDoesNothingBeforeTheStart) {
    ShellRun run;
    ASSERT_EQ(run.runScript("scene 1\nparam stage 1\nscene 5\nkey f\nframes 2\ndump choosing.json\n"
                            "tap 512 164\nframes 2\nkey f\nframes 30\ndump double.json\nkey f\nframes 30\n"
                            "dump normal.json\n",
                            {"--seed", "5"}),
              0)
        << run.output();
    rapidjson::Document choosing = ShellRun::parseJson(run.readFile("choosing.json"));
    rapidjson::Document twice = ShellRun::parseJson(run.readFile("double.json"));
    rapidjson::Document once = ShellRun::parseJson(run.readFile("normal.json"));
    ASSERT_TRUE(choosing.IsObject() && twice.IsObject() && once.IsObject()) << run.output();
    EXPECT_EQ(choosing["battle"]["speed"].GetInt(), 1) << "F before the start button is pressed";
    EXPECT_EQ(twice["battle"]["speed"].GetInt(), 2);
    EXPECT_EQ(once["battle"]["speed"].GetInt(), 1);
    EXPECT_FALSE(once["battle"]["speedMark"].GetBool());
    // The 30 frames at normal speed added about half what the 30 at double speed did.
    const int doubled = gameTime(twice);
    const int after = gameTime(once) - doubled;
    EXPECT_NEAR(after * 2, doubled, 80) << "double " << doubled << " ms, then normal " << after << " ms";
}

TEST(DoubleSpeedTest, DoubleSpeedIsOffOnceTheBattleHasEnded) {
    ShellRun run;
    ASSERT_EQ(run.runScript(START + "autoplay on\nkey f\nframes 2\ndump during.json\nwait 120000\n"
                                    "dump ended.json\nkey f\nframes 2\ndump pressed.json\n",
                            {"--seed", "5"}),
              0)
        << run.output();
    rapidjson::Document during = ShellRun::parseJson(run.readFile("during.json"));
    rapidjson::Document ended = ShellRun::parseJson(run.readFile("ended.json"));
    rapidjson::Document pressed = ShellRun::parseJson(run.readFile("pressed.json"));
    ASSERT_TRUE(during.IsObject() && ended.IsObject() && pressed.IsObject()) << run.output();
    EXPECT_EQ(during["battle"]["speed"].GetInt(), 2);
    ASSERT_TRUE(ended.HasMember("end") && ended["end"]["shown"].GetBool()) << run.readFile("ended.json");
    EXPECT_EQ(ended["battle"]["speed"].GetInt(), 1);
    EXPECT_FALSE(ended["battle"]["speedMark"].GetBool());
    EXPECT_EQ(pressed["battle"]["speed"].GetInt(), 1) << "F on the end screen";
    EXPECT_FALSE(pressed["battle"]["speedMark"].GetBool());
}

}  // namespace
