#pragma once

#include "vh/scene/Node.h"

// One square cell of the battlefield grid in front of the wall. A cell can hold one cell spell (kind
// 1..10, 0 = empty): an obstacle that monsters stop at and wear down (brambles 3, stone wall 9), a
// mine that a monster sets off by walking into it (exploding mushroom 4, lava mushroom 8), or a ground
// effect. The monsters use only the calls below; the spell contents, their animation and their effects
// join this class together with the grid's placement rules.
class MapCellItem : public vh::Node {
  public:
    // A cell of the grid at `row` (0..4, bottom up) and `col` (0..7, away from the wall) holding
    // `kind` (the grid passes 0); null on failure.
    static MapCellItem* create(int kind, int row, int col);
    bool init(int kind, int row, int col);

    // The spell kind in the cell; 0 when empty.
    virtual int getType() const { return kind; }
    // Life left of an obstacle (brambles, stone wall).
    virtual int getHp() const { return hp; }
    // A monster's blow of `damage` on an obstacle; collected and taken off its life by the cell's update.
    virtual void beHit(int damage, bool heavy);
    // A monster walked into a mushroom; the blast belongs to the cell's spell contents.
    virtual void beCollisionBlast() {}

    int getRowNums() const { return rowNums; }
    int getColNums() const { return colNums; }
    // Damage collected since the cell last took it off its life.
    int getHitTotal() const { return hitTotal; }

  protected:
    MapCellItem() = default;

  private:
    int kind = 0;
    int hp = 0;
    int hitTotal = 0;
    int rowNums = 0;
    int colNums = 0;
};
