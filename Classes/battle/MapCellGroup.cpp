/*
 * Builds the grid, keeps a reference to every cell and turns a touched point into the cells a
 * spell would cover. init fills `cells` column by column, and all index arithmetic and footprint
 * offsets rely on that order. checkCell repaints the highlights, tests the footprint and, on
 * commit, hands the kind to each covered cell. Until setField has passed the field on, no cell can
 * hurt a monster; update then drives the cells one by one.
 */
#include "battle/MapCellGroup.h"

#include <array>
#include <span>

#include "battle/MapCellItem.h"
#include "core/VisRect.h"
#include "data/SpellTable.h"

namespace {

// Index offsets of the cells a footprint covers from the touched cell: the cell above is the next
// index, the cell to the right ROWS further on. The touched cell comes first.
constexpr std::array<int, 1> ONE_CELL = {0};
constexpr std::array<int, 2> TWO_CELLS = {0, 1};
constexpr std::array<int, 4> FOUR_CELLS = {0, 1, MapCellGroup::ROWS, MapCellGroup::ROWS + 1};

// The offsets of footprint 1, 2 or 4; empty for any other.
std::span<const int> footprintOffsets(int footprint) {
    switch (footprint) {
        case 1:
            return ONE_CELL;
        case 2:
            return TWO_CELLS;
        case 4:
            return FOUR_CELLS;
        default:
            return {};
    }
}

}  // namespace

MapCellGroup* MapCellGroup::create() {
    auto* grid = new MapCellGroup();
    if (!grid->init()) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool MapCellGroup::init() {
    if (!Layer::init()) {
        return false;
    }
    const float s = VisRect::mScaleY;
    cells.reserve(CELL_COUNT);
    for (int col = 0; col < COLUMNS; ++col) {
        for (int row = 0; row < ROWS; ++row) {
            MapCellItem* cell = MapCellItem::create(SpellKind::NONE, row, col);
            if (cell == nullptr) {
                return false;
            }
            // The list's own reference, given back in the destructor. It is taken before
            // push_back, so when a later cell fails and create deletes the half-built grid, each
            // listed cell has one to release.
            cell->retain();
            cells.push_back(cell);
            // With s = 1, row 2 of column 3 lands at (460, 300), has index 17 and draw order 5 - 2
            // = 3.
            cell->setPosition(LEFT_X + MapCellItem::CELL_SIZE * static_cast<float>(col) * s,
                              MapCellItem::CELL_SIZE * static_cast<float>(row + 1) * s);
            cell->setScale(s);
            addChild(cell, PLACED_Z - row);
        }
    }
    return true;
}

MapCellGroup::~MapCellGroup() {
    for (MapCellItem* cell : cells) {
        cell->release();
    }
}

void MapCellGroup::setField(BattleField* battleField) {
    field = battleField;
    for (MapCellItem* cell : cells) {
        cell->setField(battleField);
    }
}

void MapCellGroup::update(float dt) {
    for (MapCellItem* cell : cells) {
        cell->update(dt);
    }
}

MapCellItem* MapCellGroup::getCell(int index) const {
    return index >= 0 && index < static_cast<int>(cells.size()) ? cells[index] : nullptr;
}

// Both ranges are checked before the index is formed: row 5 of column 0 would otherwise become
// index 5, which is row 0 of column 1.
MapCellItem* MapCellGroup::getCell(int row, int col) const {
    return row >= 0 && row < ROWS && col >= 0 && col < COLUMNS ? getCell(col * ROWS + row) : nullptr;
}

bool MapCellGroup::checkCell(float x, float y, int footprint, bool commit, SpellKind kind) {
    for (MapCellItem* cell : cells) {
        cell->setCellBackgroudGrey();
    }
    const bool placing = commit && isCellSpell(kind);
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        MapCellItem* touched = cells[index];
        if (!touched->contains(x, y)) {
            continue;
        }
        const std::span<const int> offsets = footprintOffsets(footprint);
        if (offsets.empty()) {
            continue;  // no spell has another footprint
        }
        // From the top row, index + 1 is a real cell, the bottom of the next column (4 + 1 = 5),
        // so getCell cannot catch this case. The last column needs no test of its own: 37 + 5 = 42
        // comes back null.
        if (offsets.size() > 1 && touched->getRowNums() == ROWS - 1) {
            touched->setCellBackgroud(false);  // nothing above the top row
            continue;
        }
        bool fits = true;
        for (int offset : offsets) {
            const MapCellItem* cell = getCell(index + offset);
            fits = fits && cell != nullptr && cell->getType() == SpellKind::NONE;
        }
        // Painted only after the whole footprint is judged, so one taken cell turns all of them
        // red.
        for (int offset : offsets) {
            if (MapCellItem* cell = getCell(index + offset)) {
                cell->setCellBackgroud(fits);
            }
        }
        if (fits && placing) {
            for (int offset : offsets) {
                // No null test is needed here: fits has already proved that each cell exists.
                MapCellItem* cell = getCell(index + offset);
                cell->setMagicInit(kind, offset == 0);
                cell->setLocalZOrder(PLACED_Z);
            }
            return true;
        }
    }
    return false;
}

MapCellItem* MapCellGroup::checkMeetCell(float x, float y) {
    for (MapCellItem* cell : cells) {
        if (cell->getType() != SpellKind::NONE && cell->contains(x, y)) {
            return cell;
        }
    }
    return nullptr;
}

void MapCellGroup::hideCellBackgroud() {
    for (MapCellItem* cell : cells) {
        cell->hideCellBackgroud();
    }
}
