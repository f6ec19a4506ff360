#pragma once

#include "vh/scene/Layer.h"

class MapCellItem;
class MonsterGroup;

// The battlefield grid of cells in front of the wall, where cell spells are placed. Walking monsters
// ask it which occupied cell is at their front (checkMeetCell) and then attack or set off that cell.
// The grid starts empty: its 40 cells and the placement of spells join this class with the cell
// spells, behind the same calls.
class MapCellGroup : public vh::Layer {
  public:
    // An empty grid; null on failure.
    static MapCellGroup* create();
    bool init() override;
    // The battle's monsters (plain link, must outlive the grid); the battle scene sets it once.
    void setMonsterGroup(MonsterGroup* group) { monsterGroup = group; }
    MonsterGroup* getMonsterGroup() const { return monsterGroup; }
    // Battle start: placed spells stay for the whole battle, so there is nothing to undo.
    void reset() {}
    // The first cell holding a spell that contains (x, y) (design units, the grid's space); null when
    // there is none.
    virtual MapCellItem* checkMeetCell(float x, float y);

  protected:
    MapCellGroup() = default;

  private:
    MonsterGroup* monsterGroup = nullptr;  // plain link
};
