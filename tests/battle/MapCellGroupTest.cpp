/*
 * Checks the battle's grid of spell cells: how it is laid out, which cell a point hits, and what a
 * touch marks and places. Two tests open a whole battle to check that scene and grid are wired to
 * each other, while the rest work on the grid of a cell fixture. A typical test turns a row and
 * column into a point, passes it to checkCell or checkMeetCell, then reads back the colour, kind
 * and section of the cells. Cells are shared between the cases of a test, so content has to be
 * removed before the next case starts.
 */
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleField.h"
#include "battle/BattleFixture.h"
#include "battle/CellFixture.h"
#include "battle/MainGameScene.h"
#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/MonsterGroup.h"
#include "core/VisRect.h"
#include "data/SpellKind.h"
#include "vh/scene/Sprite.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (row, col)

enum class Back { HIDDEN, GREY, GREEN, RED };

// Folds the three background sprites into one state. Two visible at once is reported as a failure
// but does not stop the test, and the result then follows the order grey, green, red.
Back backOf(const MapCellItem* cell) {
    const bool grey = cell->getGreyBack()->isVisible();
    const bool green = cell->getGreenBack()->isVisible();
    const bool red = cell->getRedBack()->isVisible();
    EXPECT_LE(grey + green + red, 1) << "cell " << cell->getRowNums() << "," << cell->getColNums();
    return grey ? Back::GREY : green ? Back::GREEN : red ? Back::RED : Back::HIDDEN;
}

// An empty list gives false for any cell, which is how a case with no marks expects a wholly grey
// grid.
bool listed(const Cells& cells, int row, int col) {
    for (const auto& [r, c] : cells) {
        if (r == row && c == col) {
            return true;
        }
    }
    return false;
}

class MapCellGroupBattleTest : public BattleFixture {};

TEST_F(MapCellGroupBattleTest, TheBattleHandsTheGridItsMonstersAndAnEmptyGridStopsNoOne) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    MapCellGroup* grid = battle->getMapCellGroup();
    ASSERT_NE(grid, nullptr);
    // The cast gives the scene's address as a BattleField, so the pointers compared have the same
    // type.
    ASSERT_EQ(grid->getField(), static_cast<BattleField*>(battle));
    // Addresses are compared, not contents, so a grid that held its own copy of the monster list
    // would fail here.
    EXPECT_EQ(&grid->getField()->getMonsters(), &battle->getMonsterGroup()->getMonList());
    ASSERT_EQ(grid->getCells().size(), 40u);
    for (const MapCellItem* cell : grid->getCells()) {
        EXPECT_EQ(cell->getType(), SpellKind::NONE);
    }
    // These points lie inside the grid, in columns 0, 2 and 7 of row 1 (y 200 to 300), so the null
    // answers come from the cells being empty and not from missing the grid.
    for (float x : {160.0f, 400.0f, 959.0f}) {
        EXPECT_EQ(grid->checkMeetCell(x, 250), nullptr) << x;
        EXPECT_EQ(battle->cellAhead(x, 250), nullptr) << x;
    }
}

TEST_F(MapCellGroupBattleTest, TheBattleAnswersTheCellAheadFromItsGrid) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    MapCellGroup* grid = battle->getMapCellGroup();
    MapCellItem* cell = grid->getCell(2, 3);
    ASSERT_NE(cell, nullptr);
    cell->setMagicInit(SpellKind::STONE_WALL, true);
    const float left = cell->getPositionX();
    // Half of a cell's 100 units, scaled because the cells of an opened battle are placed in
    // screen coordinates.
    const float middleY = cell->getPositionY() + 50 * VisRect::mScaleY;
    EXPECT_EQ(battle->cellAhead(left + 1, middleY), cell);
    // One unit to the left falls into column 2, which is empty.
    EXPECT_EQ(battle->cellAhead(left - 1, middleY), nullptr);
    // A full scaled cell height higher is the middle of row 3, again an empty cell.
    EXPECT_EQ(battle->cellAhead(left + 1, middleY + 100 * VisRect::mScaleY), nullptr);
}

class MapCellGroupTest : public CellFixture {};

TEST_F(MapCellGroupTest, FortyCellsColumnByColumnFromTheWallLowerRowsInFront) {
    // Five rows fill a column before the next begins, so the index is col * 5 + row and the corner
    // is (160 + 100 * col, 100 + 100 * row). Cell (2, 3) gives index 17 at (460, 300).
    const struct {
        int row, col;
        int index;
        float x, y;  // lower-left corner
    } cases[] = {
        {0, 0, 0, 160, 100},  {4, 0, 4, 160, 500},  {0, 1, 5, 260, 100},
        {2, 3, 17, 460, 300}, {4, 7, 39, 860, 500},
    };
    ASSERT_EQ(grid->getCells().size(), 40u);
    for (const auto& c : cases) {
        const MapCellItem* cell = grid->getCell(c.index);
        ASSERT_NE(cell, nullptr) << c.index;
        EXPECT_EQ(cell, grid->getCell(c.row, c.col));
        EXPECT_EQ(cell->getRowNums(), c.row);
        EXPECT_EQ(cell->getColNums(), c.col);
        EXPECT_EQ(cell->getPosition(), vh::Vec2(c.x, c.y)) << c.index;
        // Row 0 gets 5 and row 4 gets 1, so a lower row is drawn over the one above it.
        EXPECT_EQ(cell->getLocalZOrder(), 5 - c.row);
        EXPECT_EQ(cell->getParent(), grid);
        EXPECT_EQ(backOf(cell), Back::HIDDEN);
        EXPECT_EQ(cell->getType(), SpellKind::NONE);
    }
    EXPECT_EQ(grid->getCell(40), nullptr);
    // Row and column need their own range checks: by the index formula (5, 0) would be 5, which is
    // the valid cell (0, 1).
    EXPECT_EQ(grid->getCell(5, 0), nullptr);
    EXPECT_EQ(grid->getCell(0, 8), nullptr);
    for (const MapCellItem* cell : grid->getCells()) {
        EXPECT_EQ(cell->getLocalZOrder(), 5 - cell->getRowNums());
    }
}

TEST_F(MapCellGroupTest, ASpellGoesWhereItsWholeFootprintIsFreeGreenElseRed) {
    // Footprint 1 is the touched cell, 2 adds the cell above it, and 4 adds the right and upper
    // right cells too. Cells beyond the edge cannot be marked but still make the spell not fit: a
    // swamp touched at (0, 7) reddens just (0, 7) and (1, 7).
    const struct {
        const char* what;
        int footprint;
        SpellKind kind;
        int row, col;  // the touched cell
        Cells occupied;
        bool fits;
        Cells marked;  // green when it fits, red otherwise; every other cell grey
    } cases[] = {
        {"one cell, free", 1, SpellKind::BRAMBLES, 0, 0, {}, true, {{0, 0}}},
        {"one cell, top right corner", 1, SpellKind::STONE_WALL, 4, 7, {}, true, {{4, 7}}},
        {"one cell, occupied", 1, SpellKind::EXPLODING_MUSHROOM, 2, 3, {{2, 3}}, false, {{2, 3}}},
        {"lava, top row", 2, SpellKind::LAVA, 4, 2, {}, false, {{4, 2}}},
        {"lava, upper cell occupied", 2, SpellKind::LAVA, 1, 2, {{2, 2}}, false, {{1, 2}, {2, 2}}},
        {"lava, touched cell occupied", 2, SpellKind::LAVA, 1, 2, {{1, 2}}, false, {{1, 2}, {2, 2}}},
        {"lava, last column", 2, SpellKind::LAVA, 3, 7, {}, true, {{3, 7}, {4, 7}}},
        {"lava, occupied neighbour aside", 2, SpellKind::LAVA, 0, 4, {{0, 5}}, true, {{0, 4}, {1, 4}}},
        {"swamp, top row", 4, SpellKind::SWAMP, 4, 0, {}, false, {{4, 0}}},
        {"swamp, last column", 4, SpellKind::SWAMP, 0, 7, {}, false, {{0, 7}, {1, 7}}},
        {"swamp, right cell occupied",
         4,
         SpellKind::SWAMP,
         0,
         5,
         {{0, 6}},
         false,
         {{0, 5}, {1, 5}, {0, 6}, {1, 6}}},
        {"swamp, above-right occupied",
         4,
         SpellKind::SWAMP,
         2,
         0,
         {{3, 1}},
         false,
         {{2, 0}, {3, 0}, {2, 1}, {3, 1}}},
        {"swamp, free block", 4, SpellKind::SWAMP, 3, 6, {}, true, {{3, 6}, {4, 6}, {3, 7}, {4, 7}}},
        {"no such footprint", 3, SpellKind::LAVA, 1, 1, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The released step of the case before may have filled cells, and they would count as
        // occupied here.
        for (MapCellItem* cell : grid->getCells()) {
            cell->removeContent();
        }
        for (const auto& [row, col] : c.occupied) {
            occupy(row, col, SpellKind::EXPLODING_MUSHROOM);
        }
        const vh::Vec2 at = middleOf(c.row, c.col);
        // Dragging comes first because releasing fills the cells. A drag returns false even where
        // the spell fits and must leave the kinds alone, yet it colours the cells just as the
        // release does.
        for (bool commit : {false, true}) {
            SCOPED_TRACE(commit ? "released" : "dragged");
            EXPECT_EQ(grid->checkCell(at.x, at.y, c.footprint, commit, commit ? c.kind : SpellKind::NONE),
                      commit && c.fits);
            for (const MapCellItem* cell : grid->getCells()) {
                const int row = cell->getRowNums();
                const int col = cell->getColNums();
                const bool marked = listed(c.marked, row, col);
                const Back expected = !marked ? Back::GREY : c.fits ? Back::GREEN : Back::RED;
                EXPECT_EQ(backOf(cell), expected) << "cell " << row << "," << col;
                // Tested before the placement branch, since an occupied cell may be marked red and
                // must still keep its mushroom.
                if (listed(c.occupied, row, col)) {
                    EXPECT_EQ(cell->getType(), SpellKind::EXPLODING_MUSHROOM);
                } else if (commit && c.fits && marked) {
                    EXPECT_EQ(cell->getType(), c.kind) << "cell " << row << "," << col;
                    EXPECT_EQ(cell->isMainCell(), row == c.row && col == c.col);
                    EXPECT_EQ(cell->getSection(), static_cast<int>(MapCellItem::Section::GROWING));
                    // A newly filled cell is expected at 5 whatever its row; an empty cell of row
                    // 3 has 2.
                    EXPECT_EQ(cell->getLocalZOrder(), 5);
                } else {
                    EXPECT_EQ(cell->getType(), SpellKind::NONE) << "cell " << row << "," << col;
                }
            }
        }
    }
}

TEST_F(MapCellGroupTest, OnlyACellSpellIsPlacedAndATouchOffTheGridMarksNothing) {
    const vh::Vec2 at = middleOf(1, 1);
    // Cell (1, 1) is free, so its back turns green for these kinds too. The colour depends on room
    // alone, and the kind is refused separately.
    for (int kind : {0, toInt(SpellKind::FALLING_STONE), toInt(SpellKind::LIGHTNING),
                     toInt(SpellKind::GREEN_TWINE), toInt(SpellKind::BLUE_TWINE), 11}) {
        EXPECT_FALSE(grid->checkCell(at.x, at.y, 1, true, static_cast<SpellKind>(kind))) << kind;
        EXPECT_EQ(cellAt(1, 1)->getType(), SpellKind::NONE) << kind;
        EXPECT_EQ(backOf(cellAt(1, 1)), Back::GREEN) << kind;
    }
    // The grid spans x 160 to 960 and y 100 to 600. The points miss it on the left, right, bottom
    // and top; 960 and 600 show that the right and top edges are outside.
    for (const vh::Vec2 off :
         {vh::Vec2(100, 300), vh::Vec2(960, 300), vh::Vec2(400, 99), vh::Vec2(400, 600)}) {
        EXPECT_FALSE(grid->checkCell(off.x, off.y, 1, true, SpellKind::BRAMBLES));
        for (const MapCellItem* cell : grid->getCells()) {
            EXPECT_EQ(backOf(cell), Back::GREY);
            EXPECT_EQ(cell->getType(), SpellKind::NONE);
        }
    }
    // A touch off the grid leaves the cells grey, so hiding the backs is a separate call.
    grid->hideCellBackgroud();
    for (const MapCellItem* cell : grid->getCells()) {
        EXPECT_EQ(backOf(cell), Back::HIDDEN);
    }
}

TEST_F(MapCellGroupTest, AMonsterMeetsAnOccupiedCellWhereItsSpellCoversIt) {
    // An obstacle covers the left 66 units of its cell; the right third hits no cell at all, neither for
    // the monsters nor for a placement.
    const struct {
        SpellKind kind;
        float dx;  // from the cell's left edge
        bool covered;
    } cases[] = {
        {SpellKind::BRAMBLES, 0, true},     {SpellKind::BRAMBLES, 65.9f, true},
        {SpellKind::BRAMBLES, 66, false},   {SpellKind::STONE_WALL, 65.9f, true},
        {SpellKind::STONE_WALL, 80, false}, {SpellKind::EXPLODING_MUSHROOM, 99.9f, true},
        {SpellKind::LAVA, 99.9f, true},     {SpellKind::SWAMP, 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toInt(c.kind));
        MapCellItem* cell = occupy(2, 3, c.kind);
        // Column 3 starts at x 460, and y 350 is the middle of row 2. An offset of 65.9 gives
        // 525.9, still covered by an obstacle, while 66 gives 526 and misses.
        const float x = 460 + c.dx;
        const float y = 350;
        EXPECT_EQ(grid->checkMeetCell(x, y), c.covered ? cell : nullptr) << c.dx;
        // Refused for two different reasons: on the covered part the cell is occupied and turns
        // red, and on the bare part the touch finds no cell, so the back stays grey.
        EXPECT_FALSE(grid->checkCell(x, y, 1, true, SpellKind::BRAMBLES));
        EXPECT_EQ(backOf(cell), c.covered ? Back::RED : Back::GREY);
        EXPECT_EQ(cell->getType(), c.kind);
        // The cell's own bottom and left edges belong to it, the top and right ones to its neighbours.
        EXPECT_EQ(grid->checkMeetCell(460, 300), cell);
        EXPECT_EQ(grid->checkMeetCell(460, 400), nullptr);
        EXPECT_EQ(grid->checkMeetCell(459.9f, 350), nullptr);
        // Once emptied, the cell is no longer met at the same point, and it is ready for the next
        // kind.
        cell->removeContent();
        EXPECT_EQ(grid->checkMeetCell(x, y), nullptr);
    }
}

TEST_F(MapCellGroupTest, EveryCellOfALavaOrSwampBelongsToItButOnlyTheTouchedOneDrawsIt) {
    ASSERT_TRUE(grid->checkCell(middleOf(0, 2).x, middleOf(0, 2).y, 4, true, SpellKind::SWAMP));
    for (const auto& [row, col] : Cells{{0, 2}, {1, 2}, {0, 3}, {1, 3}}) {
        // The lookup answers with the cell under the point, not with the main cell of the spell.
        EXPECT_EQ(grid->checkMeetCell(middleOf(row, col).x, middleOf(row, col).y), cellAt(row, col));
    }
    runCells(500);
    EXPECT_TRUE(cellAt(0, 2)->getSprite1()->isVisible());
    // These cells hold a first sprite as well, but it stays hidden even after updates, so the
    // swamp is not drawn four times.
    for (const auto& [row, col] : Cells{{1, 2}, {0, 3}, {1, 3}}) {
        EXPECT_FALSE(cellAt(row, col)->getSprite1()->isVisible()) << row << "," << col;
    }
}

}  // namespace
