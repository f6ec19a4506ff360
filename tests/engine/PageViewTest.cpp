/*
 * Drives a three-page view through simulated touches and direct calls, then reads back its page
 * index and the x of its inner container. SetUp builds the view and counts its events in turns,
 * and drag() plays one whole touch and then lets 400 ms pass so that the page has come to rest
 * before the checks. Page n sits at an inner x of -300 * n.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "vh/ui/PageView.h"

namespace vh {
namespace {

using ui::PageView;

// Three 300x100 pages in a view at (100, 100).
class PageViewTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        pages = PageView::create();
        pages->setContentSize(Size(300, 100));
        pages->setPosition(100, 100);
        for (int i = 0; i < 3; ++i) {
            pages->addPage(ui::Layout::create());
        }
        pages->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
        scene->addChild(pages);
        frame();
    }

    void drag(float fromX, float toX) {
        touch(TouchPhase::BEGAN, fromX, 150);
        touch(TouchPhase::MOVED, toX, 150);
        touch(TouchPhase::ENDED, toX, 150);
        frame(400);
    }

    PageView* pages = nullptr;
    int turns = 0;
};

TEST_F(PageViewTest, DragOfMoreThanAQuarterPageTurnsItLessSnapsBack) {
    EXPECT_EQ(pages->getInnerContainerSize(), Size(900, 100));
    // 100 of 300 units is a third of a page, past the quarter at 75, so the page turns; the 50
    // units of the next drag fall short of it.
    drag(350, 250);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -300);
    EXPECT_EQ(turns, 1);

    drag(350, 300);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -300);

    drag(150, 390);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, PagesCanBeChosenInCode) {
    pages->setCurrentPageIndex(2);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -600);
    // An index past the end is held at the last page, here 2. The jumps need no frame to take
    // effect, while scrollToPage() needs time to arrive, and the three calls together raise a
    // single event.
    pages->setCurrentPageIndex(7);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    pages->scrollToPage(0);
    frame(400);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
    EXPECT_EQ(turns, 1);
}

}  // namespace
}  // namespace vh
