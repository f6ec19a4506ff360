#include "battle/MapCellItem.h"

MapCellItem* MapCellItem::create(int kind, int row, int col) {
    auto* cell = new MapCellItem();
    if (!cell->init(kind, row, col)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool MapCellItem::init(int cellKind, int row, int col) {
    if (!Node::init()) {
        return false;
    }
    kind = cellKind;
    rowNums = row;
    colNums = col;
    return true;
}

void MapCellItem::beHit(int damage, bool) {
    hitTotal += damage;
}
