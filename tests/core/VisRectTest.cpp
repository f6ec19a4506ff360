/*
 * Tests how VisRect turns the frame's pixel size into a scene that is 1024 units wide in each
 * tested case, with a height that follows the frame's shape. The tests set a frame size on the
 * headless view and then read the sizes, scales, anchor points and converted lengths.
 */
#include "core/VisRect.h"
#include "support/HeadlessFixture.h"

namespace {

using VisRectTest = HeadlessFixture;

TEST_F(VisRectTest, ScalesFollowTheScreenShape) {
    struct Case {
        float frameW, frameH;
        float winW, winH, scaleY, scaleMin, centerX, centerY;
    };
    const Case cases[] = {
        {1280, 720, 1024, 576, 0.75f, 0.75f, 512, 288},
        {1024, 768, 1024, 768, 1, 1, 512, 384},
        {800, 600, 1024, 768, 1, 1, 512, 384},
    };
    // For 1280x720 the height is 1024 x 720 / 1280 = 576, and 576 / 768 gives the y scale of 0.75.
    // Both 4:3 frames give 768 and a scale of 1, whatever their pixel count.
    for (const Case& c : cases) {
        setFrameSize(c.frameW, c.frameH);
        // mScaleY and _scaleMin are read as plain fields, so lazyInit has to run after the frame
        // change and before the checks.
        VisRect::lazyInit();
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        EXPECT_FLOAT_EQ(VisRect::getWinsize().width, c.winW);
        EXPECT_FLOAT_EQ(VisRect::getWinsize().height, c.winH);
        EXPECT_FLOAT_EQ(VisRect::getScaleX(), 1);
        EXPECT_FLOAT_EQ(VisRect::mScaleY, c.scaleY);
        EXPECT_FLOAT_EQ(VisRect::_scaleMin, c.scaleMin);
        EXPECT_EQ(VisRect::center(), vh::Vec2(c.centerX, c.centerY));
        EXPECT_EQ(VisRect::mFrameSize, vh::Size(c.frameW, c.frameH));
    }
}

// The origin is the bottom left corner and y grows upwards, so top is at 576 and bottom at 0.
TEST_F(VisRectTest, AnchorsAreTheCornersAndEdgeMiddles) {
    setFrameSize(1280, 720);
    EXPECT_EQ(VisRect::left(), vh::Vec2(0, 288));
    EXPECT_EQ(VisRect::right(), vh::Vec2(1024, 288));
    EXPECT_EQ(VisRect::top(), vh::Vec2(512, 576));
    EXPECT_EQ(VisRect::bottom(), vh::Vec2(512, 0));
    EXPECT_EQ(VisRect::leftTop(), vh::Vec2(0, 576));
    EXPECT_EQ(VisRect::rightTop(), vh::Vec2(1024, 576));
    EXPECT_EQ(VisRect::leftBottom(), vh::Vec2(0, 0));
    EXPECT_EQ(VisRect::rightBottom(), vh::Vec2(1024, 0));
    EXPECT_EQ(VisRect::getVisibleRect(), vh::Rect(0, 0, 1024, 576));
}

TEST_F(VisRectTest, ReferenceValuesScaleByAxis) {
    setFrameSize(1280, 720);
    VisRect::lazyInit();
    EXPECT_FLOAT_EQ(VisRect::getSceneX(100), 100);
    EXPECT_FLOAT_EQ(VisRect::getSceneY(100), 75);
    // 40 x 0.75 = 30: the length takes the smaller scale, not the x scale of 1.
    EXPECT_FLOAT_EQ(VisRect::genSceneLength(40), 30);
}

TEST_F(VisRectTest, TheVisibleRectFollowsAFrameChangeWithoutAnotherAnchorCall) {
    const struct {
        float frameW, frameH;
        vh::Rect visible;
    } cases[] = {
        {1280, 720, vh::Rect(0, 0, 1024, 576)},
        {800, 600, vh::Rect(0, 0, 1024, 768)},
        {2560, 1080, vh::Rect(0, 0, 1024, 432)},
    };
    for (const auto& c : cases) {
        setFrameSize(c.frameW, c.frameH);
        // No anchor is asked first: the rectangle alone must already be this frame's.
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        EXPECT_EQ(VisRect::getVisibleRect(), c.visible);
    }
}

}  // namespace
