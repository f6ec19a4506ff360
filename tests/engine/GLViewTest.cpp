#include <gtest/gtest.h>

#include "vh/platform/GLView.h"

namespace vh {
namespace {

struct FitCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Size design;
};

class GLViewFitTest : public ::testing::TestWithParam<FitCase> {};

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
        FitCase{"Tall600x800", {600, 800}, ResolutionPolicy::FIXED_WIDTH, {1024, 1024 * 800 / 600.0f}},
        FitCase{"FixedHeight", {1280, 720}, ResolutionPolicy::FIXED_HEIGHT, {768 * 1280 / 720.0f, 768}},
        FitCase{"ExactFit", {1280, 720}, ResolutionPolicy::EXACT_FIT, {1024, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GLViewTest, WindowPixelsConvertToDesignUnitsWithYUp) {
    GLView* view = GLView::createHeadless(1280, 720);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->convertToDesign(Vec2(0, 0)), Vec2(0, 576));
    EXPECT_EQ(view->convertToDesign(Vec2(640, 360)), Vec2(512, 288));
    EXPECT_EQ(view->convertToDesign(Vec2(1280, 720)), Vec2(1024, 0));
    // Drawing maps design units back to the same pixels.
    EXPECT_EQ(view->getDesignToPixelTransform().apply(Vec2(512, 288)), Vec2(640, 360));
}

}  // namespace
}  // namespace vh
