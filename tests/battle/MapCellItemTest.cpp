#include "battle/MapCellItem.h"
#include "support/HeadlessFixture.h"

namespace {

class MapCellItemTest : public HeadlessFixture {};

TEST_F(MapCellItemTest, ACellKnowsItsPlaceAndCollectsTheBlowsOnIt) {
    MapCellItem* cell = MapCellItem::create(0, 3, 6);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getRowNums(), 3);
    EXPECT_EQ(cell->getColNums(), 6);
    EXPECT_EQ(cell->getType(), 0);
    cell->beHit(3, false);
    cell->beHit(7, true);
    EXPECT_EQ(cell->getHitTotal(), 10);
}

}  // namespace
