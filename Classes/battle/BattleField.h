#pragma once

#include <vector>

class MapCellItem;
class Monster;

// Where monsters and cells meet. A monster asks for the cell it walks into (to stop at an obstacle or set
// off a mine); a cell with a ground effect or a blast asks for the monsters to hurt. Neither holds the
// other's group: the battle scene implements this and hands it to both at creation, and tests hand them a
// small fake. Points are in the grid's space, which is the monster group's space too (design units).
class BattleField {
  public:
    virtual ~BattleField() = default;

    // The cell a monster whose front is at (x, y) walks into: the first cell, in the grid's index order,
    // holding a spell that contains the point; null when there is none.
    virtual MapCellItem* cellAhead(float x, float y) = 0;
    // The battle's live monsters, highest on screen first (the monster group's list; it changes only in
    // the group's update, so a cell may hit monsters while it walks the list).
    virtual const std::vector<Monster*>& getMonsters() const = 0;
};
