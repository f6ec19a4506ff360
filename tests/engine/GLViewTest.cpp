/*
 * Checks how GLView fits a design area into a window and converts between window pixels and design
 * units, mostly on headless views. The window size first gives a frame of limited shape, the frame
 * and the policy give the design size, and a centred viewport places the frame in the window with
 * bars around it. A later resize moves the viewport alone: frame and design size stay as they
 * were. The icon test is the one that opens a real window, through SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/render/Image.h"

namespace vh {
namespace {

// One window size and policy with the design size that must result from asking for 1024x768.
struct FitCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Size design;
};

class GLViewFitTest : public ::testing::TestWithParam<FitCase> {};

// FIXED_WIDTH keeps 1024 and derives the height: 1280x720 gives 1024 * 720 / 1280 = 576.
// FIXED_HEIGHT keeps 768 and derives the width, and EXACT_FIT takes both as asked. The visible
// area is the whole design area, starting at zero.
TEST_P(GLViewFitTest, DesignAreaFollowsThePolicy) {
    const FitCase& c = GetParam();
    GLView* view = GLView::createHeadless(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height));
    view->setDesignResolutionSize(1024, 768, c.policy);
    EXPECT_EQ(view->getDesignResolutionSize(), c.design);
    EXPECT_EQ(view->getVisibleRect(), Rect(Vec2::ZERO, c.design));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GLViewFitTest,
    ::testing::Values(
        FitCase{"Wide1280x720", {1280, 720}, ResolutionPolicy::FIXED_WIDTH, {1024, 576}},
        FitCase{"Classic1024x768", {1024, 768}, ResolutionPolicy::FIXED_WIDTH, {1024, 768}},
        FitCase{"Desktop800x600", {800, 600}, ResolutionPolicy::FIXED_WIDTH, {1024, 768}},
        // Shapes beyond 4:3 .. 2560x1080 are laid out at the nearest of the two.
        FitCase{"Tall600x800", {600, 800}, ResolutionPolicy::FIXED_WIDTH, {1024, 768}},
        FitCase{
            "Ultrawide2560x1080", {2560, 1080}, ResolutionPolicy::FIXED_WIDTH, {1024, 1024 * 1080 / 2560.0f}},
        FitCase{"Wider3840x1080", {3840, 1080}, ResolutionPolicy::FIXED_WIDTH, {1024, 1024 * 1080 / 2560.0f}},
        FitCase{"FixedHeight", {1280, 720}, ResolutionPolicy::FIXED_HEIGHT, {768 * 1280 / 720.0f, 768}},
        FitCase{"ExactFit", {1280, 720}, ResolutionPolicy::EXACT_FIT, {1024, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 600x800 window gets a 4:3 frame as wide as the window, 600x450, and the 350 pixels left over
// become two bars of 175. At 3840x1080 the frame is held to 2560 wide, which leaves 640 on either
// side.
TEST(GLViewTest, APortraitOrTooWideWindowShowsAWholeLandscapeFrameWithBars) {
    const struct {
        Size window;
        Size frame;
        Rect viewport;
    } cases[] = {
        {{600, 800}, {600, 450}, {0, 175, 600, 450}},
        {{3840, 1080}, {2560, 1080}, {640, 0, 2560, 1080}},
        {{1280, 720}, {1280, 720}, {0, 0, 1280, 720}},
    };
    for (const auto& c : cases) {
        GLView* view =
            GLView::createHeadless(static_cast<int>(c.window.width), static_cast<int>(c.window.height));
        EXPECT_EQ(view->getFrameSize(), c.frame);
        EXPECT_EQ(view->getWindowSize(), c.window);
        EXPECT_EQ(view->getViewportRect(), c.viewport);
    }
    GLView* view = GLView::createHeadless(600, 800);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
    // The middle of the window is the middle of the game; the bars hold nothing of it.
    EXPECT_EQ(view->convertToDesign(Vec2(300, 400)), Vec2(512, 384));
    // The top left corner of the viewport, below the upper bar, is the top of the design area
    // because y points up there.
    EXPECT_EQ(view->convertToDesign(Vec2(0, 175)), Vec2(0, 768));
}

TEST(GLViewTest, WindowPixelsConvertToDesignUnitsWithYUp) {
    GLView* view = GLView::createHeadless(1280, 720);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
    // One pixel is 1024 / 1280 = 0.8 units, and y is flipped: pixel row 360 gives 576 - 360 * 0.8
    // = 288.
    EXPECT_EQ(view->convertToDesign(Vec2(0, 0)), Vec2(0, 576));
    EXPECT_EQ(view->convertToDesign(Vec2(640, 360)), Vec2(512, 288));
    EXPECT_EQ(view->convertToDesign(Vec2(1280, 720)), Vec2(1024, 0));
    // Drawing maps design units back to the same pixels.
    EXPECT_EQ(view->getDesignToPixelTransform().apply(Vec2(512, 288)), Vec2(640, 360));
}

// A window size after the resize and the viewport expected for it, starting each time from an
// 800x600 view.
struct ResizeCase {
    const char* name;
    Size window;    // pixels
    Rect viewport;  // pixels, top left
};

class GLViewResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(GLViewResizeTest, AResizedWindowShowsTheWholeFrameInProportionWithBars) {
    const ResizeCase& c = GetParam();
    GLView* view = GLView::createHeadless(800, 600);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
    // Resizing comes after the layout is fixed. Creating a view at the new size instead would give
    // another frame and design size.
    view->setWindowSize(c.window.width, c.window.height);
    // The layout is the one the scenes were made for.
    EXPECT_EQ(view->getFrameSize(), Size(800, 600));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1024, 768));
    EXPECT_EQ(view->getWindowSize(), c.window);
    Rect viewport = view->getViewportRect();
    EXPECT_EQ(viewport.origin, c.viewport.origin);
    EXPECT_EQ(viewport.size, c.viewport.size);
    // The viewport's corners and centre are the design area's; a bar beyond them is outside it.
    EXPECT_EQ(view->convertToDesign(Vec2(viewport.getMinX(), viewport.getMinY())), Vec2(0, 768));
    EXPECT_EQ(view->convertToDesign(Vec2(viewport.getMaxX(), viewport.getMaxY())), Vec2(1024, 0));
    EXPECT_EQ(view->convertToDesign(Vec2(viewport.getMidX(), viewport.getMidY())), Vec2(512, 384));
    // Cases without side bars have nothing to check here. Points in a bar are not clamped to the
    // edge, so callers can tell that they lie outside the design area.
    if (viewport.getMinX() > 0) {
        EXPECT_LT(view->convertToDesign(Vec2(0, viewport.getMidY())).x, 0);
    }
    if (viewport.getMinY() > 0) {
        EXPECT_GT(view->convertToDesign(Vec2(viewport.getMidX(), 0)).y, 768);
    }
    // Drawing still targets the frame, which the renderer scales into the viewport.
    EXPECT_EQ(view->getDesignToPixelTransform().apply(Vec2(1024, 0)), Vec2(800, 600));
}

// The smaller of the two scales wins: for 1280x720 these are 1.6 and 1.2, so the frame becomes
// 960x720 with bars of 160. In the 1001 pixel case 201 are left over, and the left bar gets 100, a
// whole pixel count.
INSTANTIATE_TEST_SUITE_P(Windows, GLViewResizeTest,
                         ::testing::Values(ResizeCase{"Same800x600", {800, 600}, {0, 0, 800, 600}},
                                           ResizeCase{"Wide1280x720", {1280, 720}, {160, 0, 960, 720}},
                                           ResizeCase{"Tall600x800", {600, 800}, {0, 175, 600, 450}},
                                           ResizeCase{"Double1600x1200", {1600, 1200}, {0, 0, 1600, 1200}},
                                           ResizeCase{
                                               "OddLeftover1001x600", {1001, 600}, {100, 0, 800, 600}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GLViewTest, TheWindowedSizeIsTheLastSizeBeforeFullscreen) {
    GLView* view = GLView::createHeadless(800, 600);
    view->setWindowSize(1000, 700);
    EXPECT_EQ(view->getWindowedSize(), Size(1000, 700));
    // Headless views have no window to make fullscreen.
    view->setFullscreen(true);
    EXPECT_FALSE(view->isFullscreen());
    // A size with one zero side is dropped whole: the height isn't taken over either, and the
    // former size stays.
    view->setWindowSize(0, 700);
    EXPECT_EQ(view->getWindowSize(), Size(1000, 700)) << "an empty size is refused";
}

// Needs a real window, since a headless view reports success without looking at the picture.
TEST(GLViewTest, TheWindowIconIsTheNamedPictureOrALoggedFailure) {
    // SDL's offscreen video driver gives a real window without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const auto dir = std::filesystem::temp_directory_path() / "vh-glview-icon-test";
    std::filesystem::create_directories(dir);
    Image picture;
    // The picture is made on the spot, so the test depends on no resource file.
    picture.initWithColor(16, 16, Color4B(200, 40, 40, 255));
    ASSERT_TRUE(picture.saveToPNG((dir / "icon.png").string()));
    {
        GLView* view = GLView::createWithRect("icon test", Rect(0, 0, 64, 48));
        ASSERT_NE(view, nullptr);
        // Paired with the release at the end of the block, so the test holds the view through both
        // icon calls.
        view->retain();
        EXPECT_TRUE(view->setWindowIcon((dir / "icon.png").string()));
        std::vector<std::string> lines;
        // The sink refers to a local vector, so it is reset right after the failing call and
        // before any assertion that could leave the function.
        Log::setSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
        EXPECT_FALSE(view->setWindowIcon((dir / "missing.png").string()));
        Log::resetSink();
        ASSERT_FALSE(lines.empty());
        // The line must say both what failed and which file was asked for.
        EXPECT_NE(lines.back().find("window icon"), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find("missing.png"), std::string::npos) << lines.back();
        view->release();
    }
    // Leaves later tests a new instance that knows nothing of this test's directory.
    FileUtils::destroyInstance();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
    std::filesystem::remove_all(dir);
}

TEST(GLViewTest, AHeadlessViewHasNoIconToSet) {
    GLView* view = GLView::createHeadless(64, 48);
    // Having no window is not a failure: the call returns true even though the picture does not
    // exist.
    EXPECT_TRUE(view->setWindowIcon("no/such/picture.png"));
}

}  // namespace
}  // namespace vh
