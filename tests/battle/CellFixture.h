#pragma once

#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/MonsterFixture.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/SpellKind.h"

// The monster world of MonsterFixture on the real cell grid, every spell at upgrade level 0 unless a
// test sets one, on the 1024 x 768 reference screen (scale 1).
class CellFixture : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        setAllSpellLevels(0);
        ASSERT_FLOAT_EQ(VisRect::mScaleY, 1);
        ASSERT_FLOAT_EQ(VisRect::_scaleMin, 1);
        buildWithGrid();
    }
    void TearDown() override {
        setAllSpellLevels(0);  // the levels are static: leave none behind for other tests
        MonsterFixture::TearDown();
    }

    static void setAllSpellLevels(int level) {
        for (int item = ItemLevel::FIRST_SPELL; item <= ItemLevel::LAST_SPELL; ++item) {
            ItemLevel::initLevel(item, level);
        }
    }
    static void setLevel(SpellKind kind, int level) { ItemLevel::initLevel(spellLevelIndex(kind), level); }

    MapCellItem* cellAt(int row, int col) const { return grid->getCell(row, col); }
    // The middle of cell (row, col), grid space.
    static vh::Vec2 middleOf(int row, int col) {
        return {MapCellGroup::LEFT_X + 100 * (static_cast<float>(col) + 0.5f),
                100 * (static_cast<float>(row) + 1.5f)};
    }
    // Puts `kind` into (row, col) as its own main cell.
    MapCellItem* occupy(int row, int col, SpellKind kind) const {
        MapCellItem* cell = cellAt(row, col);
        cell->setMagicInit(kind, true);
        return cell;
    }

    // Cell updates only (no monsters), `ms` in frames of 16 ms.
    void runCells(int ms) {
        for (int t = 0; t < ms; t += 16) {
            tick(16);
            grid->update(0);
        }
    }

    // A walking monster of `kind` with its centre at `centre`.
    Monster* addWalkingAt(int kind, vh::Vec2 centre) {
        Monster* monster = addWalking(kind, 600);
        monster->setMonsterPosition(centre.x - (monster->getCenterX() - monster->getMonsterX()),
                                    centre.y - (monster->getCenterY() - monster->getMonsterY()));
        return monster;
    }
    // The same, held in place by a twine.
    Monster* addHeldAt(int kind, vh::Vec2 centre) {
        Monster* monster = addWalkingAt(kind, centre);
        monster->specialEffect(SpellKind::GREEN_TWINE, 0, 600);
        return monster;
    }
};
