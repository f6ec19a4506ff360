#pragma once

#include "vh/scene/Node.h"

class MonsterGroup;

// Shapes a formation of monsters for the waves: a row (ranks one after another), a column (side by
// side at once) or a goose (a V opening behind its leader). Lanes are unscaled design units; every
// monster of a formation is added to the group at once with its own start delay. Each shape returns
// its release time: the ms the formation takes to come out.
class Formation : public vh::Node {
  public:
    enum Shape : int { RANDOM = 0, ROW = 1, COLUMN = 2, GOOSE = 3 };
    static constexpr int RANK_GAP_MS = 1500;  // between ranks, and between blocks of big formations
    static constexpr int BLOCK_SIZE = 5;      // columns and geese come in blocks of at most five

    // A shaper adding to `group` (plain link, must outlive it); null on failure.
    static Formation* create(MonsterGroup* group);
    bool init(MonsterGroup* group);
    // Adds a formation of `shape` (RANDOM picks row, column or goose with equal chance) asking for
    // `size` monsters of `kind`, its first monsters starting after `delay` ms; returns its release time.
    int addFormation(int shape, int size, int kind, int delay);
    // The most monsters a formation asked for `size` can send, whatever its shape (a block of even
    // size sends one more than asked).
    static int mostMonsters(int size);
    // The three shapes; each returns its release time.
    int oneRowForm(int size, int kind, int delay);
    int oneColForm(int size, int kind, int delay);
    int gooseForm(int size, int kind, int delay);

  private:
    Formation() = default;
    // Sends `size` monsters as blocks of at most BLOCK_SIZE, RANK_GAP_MS apart; returns the number of
    // full blocks before the last one.
    int sendInBlocks(int size, int kind, int delay, int pairGapMs);
    // One block around the centre lane: each pair out from the centre starts `pairGapMs` after the one
    // before (0 for a column, the wing gap for a goose).
    void sendBlock(int size, int kind, int delay, int pairGapMs);

    MonsterGroup* monsterGroup = nullptr;  // plain link
};
