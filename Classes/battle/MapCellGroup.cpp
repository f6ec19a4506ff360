#include "battle/MapCellGroup.h"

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
    return Layer::init();
}

MapCellItem* MapCellGroup::checkMeetCell(float, float) {
    return nullptr;
}
