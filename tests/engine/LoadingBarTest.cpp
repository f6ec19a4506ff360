/*
 * Tests that a LoadingBar draws the share given by its percent, cutting position and texture range
 * alike.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "vh/ui/LoadingBar.h"

namespace vh {
namespace {

using ui::LoadingBar;

class LoadingBarTest : public test::UiTest {
  protected:
    // Left and right edge of the drawn bar, in output pixels, and the u range.
    void drawnSpan(float& left, float& right, float& uLeft, float& uRight) {
        frame();
        // ASSERT_EQ needs a function that returns void, so the results leave through references.
        ASSERT_EQ(renderer->draws.size(), 1u);
        const auto& v = renderer->draws[0].vertices;
        left = v[0].x;
        right = v[1].x;
        uLeft = v[0].u;
        uRight = v[1].u;
    }
};

TEST_F(LoadingBarTest, ShowsThePercentFromTheChosenSide) {
    addFrame("bar.png", 200, 20);
    LoadingBar* bar = LoadingBar::create("bar.png", ui::TextureResType::PLIST, 40);
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(100, 100);
    scene->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));

    float left, right, uLeft, uRight;
    drawnSpan(left, right, uLeft, uRight);
    // 40 percent of 200 is 80, so the bar runs from 100 to 180.
    EXPECT_FLOAT_EQ(left, 100);
    EXPECT_FLOAT_EQ(right, 180);
    EXPECT_FLOAT_EQ(uLeft, 0);
    EXPECT_FLOAT_EQ(uRight, 0.4f);

    bar->setDirection(LoadingBar::Direction::RIGHT);
    drawnSpan(left, right, uLeft, uRight);
    // Filling from the right keeps the edge at 300, starts at 300 - 80 = 220 and shows the picture
    // from u = 1 - 0.4.
    EXPECT_FLOAT_EQ(left, 220);
    EXPECT_FLOAT_EQ(right, 300);
    EXPECT_FLOAT_EQ(uLeft, 0.6f);

    // Values above 100 are clamped; at 0 nothing is drawn.
    bar->setPercent(250);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(0);
    frame();
    EXPECT_TRUE(renderer->draws.empty());
}

}  // namespace
}  // namespace vh
