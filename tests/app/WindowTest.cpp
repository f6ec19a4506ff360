#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "vh/render/Image.h"

namespace {

vh::Image loadPng(const ShellRun& run, const std::string& name) {
    std::string bytes = run.readFile(name);
    vh::Image image;
    image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return image;
}

int channelDistance(const vh::Color4B& a, const vh::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels of two pictures of the same size whose colours differ by more than `tolerance` (sum over r, g, b).
long differingPixels(const vh::Image& a, const vh::Image& b, int tolerance = 0) {
    long count = 0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            count += channelDistance(a.getPixel(x, y), b.getPixel(x, y)) > tolerance;
        }
    }
    return count;
}

bool hasXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// A level-1 battle on virtual time with a fixed seed, the built-in player shooting: what is drawn at a
// given frame is the same in every run.
const std::string BATTLE = "scene 1\nparam stage 1\nscene 5\nautoplay on\nwait 3000\n";

struct ResizeCase {
    const char* window;
    int width;   // pixels
    int height;  // pixels
    int left;    // the frame's place in the window, pixels
    int top;
    int shownWidth;
    int shownHeight;
};

class WindowResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(WindowResizeTest, AResizedBattleShowsTheSameLayoutScaledWithBars) {
    const ResizeCase& c = GetParam();
    // The fresh run stays at 800x600; the other is resized in the middle of the battle. Both run the
    // same number of frames (a resize runs one), so both draw the same moment.
    ShellRun fresh;
    ShellRun resized;
    ASSERT_EQ(fresh.runWindowedScript(BATTLE + "frames 1\nwait 1000\nshot frame.png\n", "dummy",
                                      {"--seed", "3", "--window", "800x600"}),
              0)
        << fresh.output();
    ASSERT_EQ(resized.runWindowedScript(
                  BATTLE + "window " + c.window + "\nwait 1000\nshot frame.png\nwindowshot window.png\n",
                  "dummy", {"--seed", "3", "--window", "800x600"}),
              0)
        << resized.output();

    vh::Image freshFrame = loadPng(fresh, "frame.png");
    vh::Image frame = loadPng(resized, "frame.png");
    vh::Image window = loadPng(resized, "window.png");
    ASSERT_EQ(freshFrame.getWidth(), 800);
    ASSERT_EQ(frame.getWidth(), 800) << "the frame keeps the size the battle was laid out for";
    ASSERT_EQ(frame.getHeight(), 600);
    EXPECT_EQ(differingPixels(frame, freshFrame), 0) << "nothing moved in the layout";
    ASSERT_EQ(window.getWidth(), c.width);
    ASSERT_EQ(window.getHeight(), c.height);

    // Bars are black; inside, the window shows the fresh frame scaled.
    long barPixels = 0;
    long blackBarPixels = 0;
    long insideSamples = 0;
    long closeSamples = 0;
    for (int y = 0; y < c.height; y += 3) {
        for (int x = 0; x < c.width; x += 3) {
            vh::Color4B shown = window.getPixel(x, y);
            bool inside = x >= c.left && x < c.left + c.shownWidth && y >= c.top && y < c.top + c.shownHeight;
            if (!inside) {
                ++barPixels;
                blackBarPixels += shown.r == 0 && shown.g == 0 && shown.b == 0;
                continue;
            }
            int fx = (x - c.left) * 800 / c.shownWidth;
            int fy = (y - c.top) * 600 / c.shownHeight;
            ++insideSamples;
            closeSamples += channelDistance(shown, freshFrame.getPixel(fx, fy)) <= 90;
        }
    }
    EXPECT_EQ(blackBarPixels, barPixels);
    if (c.left > 0 || c.top > 0) {
        EXPECT_GT(barPixels, 1000) << "the aspects differ, so there are bars";
    }
    // Scaling blurs edges a little; nearly every sample still matches its place in the fresh frame.
    EXPECT_GT(closeSamples, insideSamples * 95 / 100) << closeSamples << " of " << insideSamples;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowResizeTest,
                         ::testing::Values(ResizeCase{"1280x720", 1280, 720, 160, 0, 960, 720},
                                           ResizeCase{"600x800", 600, 800, 0, 175, 600, 450}),
                         [](const auto& info) { return std::string(info.param.window).replace(3, 1, "_"); });

TEST(WindowFocusTest, TheBattleStandsStillWhileTheWindowIsInTheBackground) {
    ShellRun run;
    ASSERT_EQ(run.runScript(BATTLE + "dump before.json\nfocus off\nwait 3000\ndump away.json\nfocus on\n"
                                     "wait 3000\ndump back.json\n",
                            {"--seed", "5"}),
              0)
        << run.output();
    std::string before = run.readFile("before.json");
    ASSERT_NE(before.find("\"monsters\""), std::string::npos) << before;
    // Leaving the focus takes one frame in which nothing moves, and 3 s in the background add nothing.
    EXPECT_TRUE(run.readFile("away.json") == before);
    EXPECT_FALSE(run.readFile("back.json") == before) << "the battle goes on once the focus is back";
}

TEST(WindowFocusTest, ALostFocusInAWindowStopsTheFrameLoopUntilItComesBack) {
    ShellRun run;
    ASSERT_EQ(run.runWindowedScript(BATTLE + "dump before.json\nfocus off\nwait 2000\nshot away.png\n"
                                             "dump away.json\nfocus on\nwait 3000\ndump back.json\n",
                                    "dummy", {"--seed", "5"}),
              0)
        << run.output();
    EXPECT_TRUE(run.readFile("away.json") == run.readFile("before.json"));
    EXPECT_FALSE(run.readFile("back.json") == run.readFile("before.json"));
}

TEST(WindowSettingsRunTest, TheWindowOpensAtTheSizeItHadLastTimeUnlessTheCommandLineSays) {
    ShellRun run;
    ASSERT_EQ(run.runWindowedScript("frames 3\n", "dummy", {"--window", "1000x700"}), 0) << run.output();
    EXPECT_EQ(
        run.readFile("config/volleyhold/window.ini"),
        "# Volleyhold's window, written when the game closes\nwidth=1000\nheight=700\nfullscreen=false\n");

    ASSERT_EQ(run.runWindowedScript("frames 3\nshot remembered.png\nwindow 900x500\nframes 2\n", "dummy"), 0)
        << run.output();
    EXPECT_EQ(loadPng(run, "remembered.png").getWidth(), 1000);
    EXPECT_EQ(loadPng(run, "remembered.png").getHeight(), 700);
    EXPECT_NE(run.readFile("config/volleyhold/window.ini").find("width=900\nheight=500\n"), std::string::npos)
        << "the size after a resize is what is remembered";

    ASSERT_EQ(run.runWindowedScript("frames 3\nshot chosen.png\n", "dummy", {"--window", "640x480"}), 0)
        << run.output();
    EXPECT_EQ(loadPng(run, "chosen.png").getWidth(), 640);
}

TEST(WindowSettingsRunTest, HeadlessRunsNeitherReadNorWriteTheWindowSettings) {
    ShellRun run;
    ASSERT_EQ(run.runWindowedScript("frames 3\n", "dummy", {"--window", "1000x700"}), 0) << run.output();
    ASSERT_EQ(run.runScript("frames 3\nshot headless.png\n", {"--renderer", "software"}), 0) << run.output();
    EXPECT_EQ(loadPng(run, "headless.png").getWidth(), 800);
    EXPECT_NE(run.readFile("config/volleyhold/window.ini").find("width=1000"), std::string::npos);
}

TEST(WindowXvfbTest, AWindowedRunIsQuietAndItsShotIsTheHeadlessPicture) {
    if (!hasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/packages.txt lists xvfb)";
    }
    const std::string script = BATTLE + "shot battle.png\n";
    ShellRun headless;
    ASSERT_EQ(headless.runScript(script, {"--seed", "9", "--renderer", "software"}), 0) << headless.output();
    for (const char* renderer : {"software", "auto"}) {
        SCOPED_TRACE(renderer);
        ShellRun windowed;
        ASSERT_EQ(windowed.runWindowedScript(script, "xvfb", {"--seed", "9", "--renderer", renderer}), 0)
            << windowed.output();
        EXPECT_EQ(windowed.errors(), "") << "the default level prints nothing in a healthy run";
        vh::Image expected = loadPng(headless, "battle.png");
        vh::Image shot = loadPng(windowed, "battle.png");
        ASSERT_EQ(shot.getWidth(), expected.getWidth());
        ASSERT_EQ(shot.getHeight(), expected.getHeight());
        if (std::strcmp(renderer, "software") == 0) {
            EXPECT_EQ(differingPixels(shot, expected), 0);
        } else {
            // An accelerated rasteriser blends and rounds the edges of scaled pictures and text its own
            // way: colours shift a little everywhere, and only edge pixels by more than that.
            EXPECT_LT(differingPixels(shot, expected, 60), expected.getWidth() * expected.getHeight() / 20);
        }
    }
}

// Xvfb's OpenGL is Mesa's CPU rasteriser: there `auto` takes the game's own software renderer, which
// says why in the log and draws exactly the headless picture.
TEST(WindowXvfbTest, AutoTakesTheSoftwareRendererWhereOpenGlDrawsOnTheCpu) {
    if (!hasXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/packages.txt lists xvfb)";
    }
    const std::string script = BATTLE + "shot battle.png\n";
    ShellRun headless;
    ASSERT_EQ(headless.runScript(script, {"--seed", "9", "--renderer", "software"}), 0) << headless.output();
    ShellRun windowed;
    ASSERT_EQ(windowed.runWindowedScript(script, "xvfb", {"--seed", "9", "--renderer", "auto", "--verbose"}),
              0)
        << windowed.output();
    EXPECT_NE(windowed.output().find("RENDERER: the accelerated renderer draws on the CPU"),
              std::string::npos)
        << windowed.output();
    EXPECT_EQ(differingPixels(loadPng(windowed, "battle.png"), loadPng(headless, "battle.png")), 0);
}

}  // namespace
