/*
 * Tests how a ListView lays out its items and how it tells a tap from a drag. Items are pushed
 * into a horizontal list, and touches are given in screen coordinates, offset by 100 from the
 * list's own. Selection, events and container position are then compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "vh/ui/Button.h"
#include "vh/ui/ListView.h"

namespace vh {
namespace {

using ui::ListView;

class ListViewTest : public test::UiTest {
  protected:
    // A horizontal 300x100 list at (100, 100) with a margin of 10.
    ListView* addList() {
        ListView* list = ListView::create();
        list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        list->setContentSize(Size(300, 100));
        list->setItemsMargin(10);
        list->setPosition(100, 100);
        scene->addChild(list);
        return list;
    }
};

TEST_F(ListViewTest, PlacesItemsInARowWithMarginsAndSizesTheContainer) {
    ListView* list = addList();
    for (int i = 0; i < 3; ++i) {
        ui::Layout* item = ui::Layout::create();
        item->setContentSize(Size(200, 60));
        list->pushBackCustomItem(item);
    }
    // Margins lie between items, not at the ends: 3 x 200 + 2 x 10 = 620.
    EXPECT_EQ(list->getInnerContainerSize(), Size(620, 100));
    // Items are centred across the list: (100 - 60) / 2 = 20.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 20));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(420, 20));
    list->removeItem(0);
    // The former third item moves up one place, to 200 + 10 = 210.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(210, 20));
    EXPECT_EQ(list->getItem(5), nullptr);
}

TEST_F(ListViewTest, ATapOnAnItemSelectsItADragDoesNot) {
    ListView* list = addList();
    addFrame("card.png", 90, 90);
    // Four items take 4 x 90 + 3 x 10 = 390, leaving 90 to scroll in a list 300 wide.
    for (int i = 0; i < 4; ++i) {
        list->pushBackCustomItem(ui::Button::create("card.png", "", "", ui::TextureResType::PLIST));
    }
    std::vector<ListView::EventType> events;
    list->addEventListener([&events](Ref*, ListView::EventType type) { events.push_back(type); });
    // Item 1 covers x 100..190 of the list, 200..290 on screen.
    touch(TouchPhase::BEGAN, 250, 150);
    touch(TouchPhase::ENDED, 250, 150);
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(events, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START,
                                                        ListView::EventType::ON_SELECTED_ITEM_END}));

    // This starts on item 0, so a drag mistaken for a tap would change the selection from 1 to 0.
    // The container follows the finger by 120 - 150 = -30.
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::MOVED, 120, 150);
    touch(TouchPhase::ENDED, 120, 150);
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-30, 0));
}

}  // namespace
}  // namespace vh
