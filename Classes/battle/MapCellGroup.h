#pragma once

#include <vector>

#include "data/SpellKind.h"
#include "vh/scene/Layer.h"

class BattleField;
class MapCellItem;

// The battlefield grid in front of the wall: 8 columns (0 next to the wall) by 5 rows (0 at the bottom)
// of 100 x 100 design-unit cells drawn at VisRect::mScaleY (s). Cell (row r, col c) is at index c x 5 + r
// and its lower-left corner at (160 + 100 c s, 100 (r + 1) s); lower rows draw in front.
//
// Cell spells are placed here with checkCell, which the HUD calls while the finger drags a cell spell
// (highlight only) and on release (place). A spell covers a footprint of cells from the touched one:
//   1  the cell                          (brambles, both mushrooms, stone wall)
//   2  the cell and the one above it     (lava; not in the top row)
//   4  the cell, above, right, above-right  (swamp; not in the top row nor the last column)
// all of which must be empty. Walking monsters ask the battle's field which occupied cell is at their
// front (checkMeetCell answers it) and then attack or set off that cell; lava, swamp and blasts reach the
// monsters through the field set with setField. Placed spells stay until their own rules empty their cells.
class MapCellGroup : public vh::Layer {
  public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 5;
    static constexpr int CELL_COUNT = COLUMNS * ROWS;
    static constexpr float LEFT_X = 160;  // design units: the grid's left edge, in front of the wall

    // The 40 empty cells; null on failure.
    static MapCellGroup* create();
    bool init() override;
    ~MapCellGroup() override;

    // The field whose monsters the cells hurt (plain link, must outlive the grid), handed to every cell;
    // the battle scene sets it once, after creating the monster group.
    void setField(BattleField* battleField);
    BattleField* getField() const { return field; }
    // Battle start: placed spells stay for the whole battle, so there is nothing to undo.
    void reset() {}
    // Every running frame (not while paused): each cell's update in index order.
    void update(float dt) override;

    // Highlights the cells a spell of `footprint` (1, 2 or 4) would take at (x, y) (grid space): grey
    // everywhere, green on the footprint when it fits, red where it does not. With `commit` it also puts
    // `kind` there when it fits (the touched cell draws it). True only when a spell was placed; a kind
    // that is no cell spell is never placed.
    bool checkCell(float x, float y, int footprint, bool commit, SpellKind kind);
    // The first cell, in index order, holding a spell that contains (x, y) (grid space); null when there
    // is none.
    virtual MapCellItem* checkMeetCell(float x, float y);
    // Hides every cell's highlight (the drag has ended).
    void hideCellBackgroud();

    // The cell at `index` (c x 5 + r), or at (row, col); null outside the grid.
    MapCellItem* getCell(int index) const;
    MapCellItem* getCell(int row, int col) const;
    const std::vector<MapCellItem*>& getCells() const { return cells; }

  protected:
    MapCellGroup() = default;

  private:
    static constexpr int PLACED_Z = 5;  // a cell holding a spell draws over its neighbours

    std::vector<MapCellItem*> cells;  // retained; children of this layer
    BattleField* field = nullptr;     // plain link
};
