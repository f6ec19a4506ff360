/*
 * Drives a scroll view with synthetic touches and timed frames, then checks where its inner
 * container ends up, which events it sends and what gets drawn. The shared fixture puts a 300 wide
 * view over 500 wide content, so the container's x runs from 0 down to -200. Positions are checked
 * through the view itself, clipping and culling through a recording renderer, and the final cut at
 * the view's edge through real pixels. Glides depend on both the test clock, which sets the
 * release speed, and the frames that play them out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "UiTest.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/SDLRenderer.h"
#include "vh/scene/Sprite.h"
#include "vh/ui/Button.h"
#include "vh/ui/ScrollView.h"

namespace vh {
namespace {

using ui::ScrollView;

// A horizontal 300x100 view at (100, 100) onto a 500 wide inner container.
class ScrollViewTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(300, 100));
        view->setInnerContainerSize(Size(500, 100));
        view->setPosition(100, 100);
        // Events pile up over the whole test and are not cleared between gestures, so the counts
        // below are totals.
        view->addEventListener([this](Ref*, ScrollView::EventType type) { events.push_back(type); });
        scene->addChild(view);
        frame();
    }

    // The drag stays at y 150, the middle of the view, and does not advance the clock between
    // touches.
    void drag(float fromX, float toX) {
        touch(TouchPhase::BEGAN, fromX, 150);
        touch(TouchPhase::MOVED, toX, 150);
        touch(TouchPhase::ENDED, toX, 150);
    }

    int count(ScrollView::EventType type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    ScrollView* view = nullptr;
    std::vector<ScrollView::EventType> events;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsRange) {
    // The finger moves 100 to the left and the content follows it one to one. That is half of the
    // 200 it can travel, hence 50 percent.
    drag(350, 250);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-100, 0));
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 50);
    // From -100 a further 350 would reach -450, so the position is held at -200 and reaching the
    // edge is reported once.
    drag(350, 0);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-200, 0));
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_RIGHT), 1);
    // The two totals of 2 come from the drags above; this touch adds to neither.
    drag(150, 150);  // a tap does not scroll
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING), 2);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_ENDED), 2);
}

TEST_F(ScrollViewTest, BounceLetsTheContentOverrunAndSpringsBack) {
    view->setBounceEnabled(true);
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::MOVED, 250, 150);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(50, 0));  // half of the overrun
    touch(TouchPhase::ENDED, 250, 150);
    EXPECT_TRUE(view->isAutoScrolling());
    // 400 ms is enough for the spring back to finish, so the position is exactly 0 again and the
    // end is reported once.
    frame(400);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollViewTest, AQuickReleaseGlidesOnASlowOneStops) {
    // 40 units in 20 ms: 2000 units per second.
    touch(TouchPhase::BEGAN, 350, 150);
    // The clock is moved by hand between touches, as the release speed is worked out from the time
    // they are apart.
    TimeOfDay::advance(10);
    touch(TouchPhase::MOVED, 330, 150);
    TimeOfDay::advance(10);
    touch(TouchPhase::MOVED, 310, 150);
    touch(TouchPhase::ENDED, 310, 150);
    EXPECT_TRUE(view->isAutoScrolling());
    frame(600);
    // The finger alone accounts for -40; anything further left comes from the glide.
    EXPECT_LT(view->getInnerContainerPosition().x, -40);

    // Jumping back to the start ends the first glide's effect on the position, so the second half
    // can expect exactly -20.
    view->jumpToLeft();
    touch(TouchPhase::BEGAN, 350, 150);
    // 20 units in 500 ms is only 40 units per second, too slow to set off a glide.
    TimeOfDay::advance(500);
    touch(TouchPhase::MOVED, 330, 150);
    touch(TouchPhase::ENDED, 330, 150);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -20);
}

TEST_F(ScrollViewTest, ScrollToPercentGlidesThereInTheGivenTime) {
    view->scrollToPercentHorizontal(50, 1.0f, false);
    // 50 percent of 200 is a target of -100. Half of the time gives half of the way, so with the
    // last argument false the movement is even.
    frame(500);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -50);
    frame(500);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100);
    EXPECT_FALSE(view->isAutoScrolling());
    view->jumpToRight();
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 100);
    // Percentages below 0 are held at the start of the range.
    view->jumpToPercentHorizontal(-20);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, ADragThatStartsOnAChildButtonScrollsAndCancelsIt) {
    addFrame("card.png", 80, 80);
    ui::Button* card = ui::Button::create("card.png", "", "", ui::TextureResType::PLIST);
    card->setPosition(150, 50);  // inner x 110..190, on screen 210..290
    std::vector<ui::Widget::TouchEventType> cardEvents;
    card->addTouchEventListener(
        [&cardEvents](Ref*, ui::Widget::TouchEventType type) { cardEvents.push_back(type); });
    view->addChild(card);

    // The touch begins on the card, but moving 20 units is enough for the view to take the gesture
    // over: the content scrolls and the button gets a cancel instead of a click.
    drag(250, 230);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-20, 0));
    EXPECT_EQ(cardEvents.back(), ui::Widget::TouchEventType::CANCELED);

    // 5 units are too few to cancel the button, so it ends normally, yet the content still follows
    // the finger from -20 to -25.
    drag(240, 235);  // the card moved left by 20: it now covers 190..270
    EXPECT_EQ(cardEvents.back(), ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-25, 0));
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewAreNotDrawnOnesInsideAre) {
    addFrame("card.png", 80, 80);
    // The cards span inner x 10 to 90, 210 to 290 and 410 to 490, and the view shows 0 to 300, so
    // the third is skipped.
    for (float x : {50.0f, 250.0f, 450.0f}) {
        ui::Button* card = ui::Button::create("card.png", "", "", ui::TextureResType::PLIST);
        card->setPosition(x, 50);
        view->addChild(card);
    }
    frame();
    EXPECT_EQ(renderer->draws.size(), 2u);
    // Skipping must not go through the visible flag, which belongs to the caller: the undrawn card
    // still reports true.
    for (Node* card : view->getInnerContainer()->getChildren()) {
        EXPECT_TRUE(card->isVisible());
    }
}

TEST_F(ScrollViewTest, ItsChildrenAreDrawnWithinItsRectangleOnScreen) {
    addFrame("card.png", 80, 80);
    ui::Button* card = ui::Button::create("card.png", "", "", ui::TextureResType::PLIST);
    card->setPosition(280, 50);  // inner x 240..320, on screen 340..420: half outside the view's right edge
    view->addChild(card);
    // A sprite drawn after the view and outside it shows that the clip is lifted again once the
    // children are done.
    Sprite* after = Sprite::createWithSpriteFrameName("card.png");
    after->setPosition(600, 600);
    scene->addChild(after);
    frame();

    // Design (100, 100)..(400, 200) is pixels (100, 568)..(400, 668): the view's y is flipped.
    const Rect onScreen(100, 568, 300, 100);
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_EQ(renderer->draws[0].texture, card->getRendererNormal()->getTexture());
    EXPECT_EQ(renderer->draws[0].clip, onScreen);
    EXPECT_EQ(renderer->draws[1].clip, std::nullopt);
    EXPECT_EQ(renderer->clipChanges, (std::vector<std::optional<Rect>>{onScreen, std::nullopt}));

    view->setClippingEnabled(false);
    frame();
    EXPECT_TRUE(renderer->clipChanges.empty());
}

// The same view drawn by the software renderer, for what a player would see.
class ScrollViewPixelsTest : public ScrollViewTest {
  protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        auto software = SDLRenderer::createOffscreen(1024, 768);
        ASSERT_NE(software, nullptr);
        // The plain pointer is taken before ownership moves to the director; afterwards the unique
        // pointer is empty.
        pixels = software.get();
        Director::getInstance()->setRenderer(std::move(software));
        // The recording renderer has just been replaced, so the inherited pointer is cleared and
        // tests in this class use pixels instead.
        renderer = nullptr;
    }

    SDLRenderer* pixels = nullptr;  // owned by the director
};

TEST_F(ScrollViewPixelsTest, AnItemHalfOutsideIsCutAtTheViewsEdge) {
    addFrame("card.png", 80, 80);
    ui::Button* card = ui::Button::create("card.png", "", "", ui::TextureResType::PLIST);
    card->setPosition(280, 50);  // on screen x 340..420, pixels y 578..658
    view->addChild(card);
    frame();
    Image shot;
    ASSERT_TRUE(pixels->readPixels(shot));
    EXPECT_EQ(shot.getPixel(345, 600), Color4B::WHITE);
    // Column 399 is the last one inside the view and row 657 the last one of the card, so the cut
    // may not take away a pixel too many.
    EXPECT_EQ(shot.getPixel(399, 657), Color4B::WHITE);
    // The scan starts at the view's edge and runs past the card's own right end at 420, with some
    // rows above and below it.
    for (int x = 400; x < 425; ++x) {
        for (int y = 570; y < 665; ++y) {
            // A fatal check stops at the first wrong pixel instead of reporting up to 25 * 95 =
            // 2375 of them.
            ASSERT_EQ(shot.getPixel(x, y), Color4B::BLACK) << "at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vh
