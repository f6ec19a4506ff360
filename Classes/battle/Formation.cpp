/*
 * Turns a formation request into addMonster calls on the group, each with a kind, a delay and a
 * lane. addFormation picks the shape: rows go out rank by rank, while columns and geese share
 * sendInBlocks and differ in the gap between pairs and the closing time. Everything is queued at
 * once, spread out only by the delays. The returned milliseconds leave out the caller's `delay`.
 */
#include "battle/Formation.h"

#include <algorithm>
#include <array>

#include "battle/MonsterGroup.h"
#include "vh/platform/Random.h"

namespace {

// Row formations by size: the lanes of one rank, top to bottom.
struct RowShape {
    // Inclusive; the table must stay in ascending order, since the first match wins.
    int maxSize;
    int rankSize;
    std::array<int, 4> lanes;
};
constexpr std::array<RowShape, 4> ROW_SHAPES{{
    {5, 1, {184}},
    {10, 2, {384, 184}},
    {15, 3, {384, 284, 184}},
    {0, 4, {434, 334, 234, 134}},  // any bigger size
}};

constexpr int CENTRE_LANE = 284;
constexpr int LANE_GAP = 100;
constexpr int GOOSE_WING_GAP_MS = 750;  // each pair of a goose comes this much after the one before
constexpr int COLUMN_RELEASE_MS = 600;
constexpr int GOOSE_RELEASE_MS = 1500;

const RowShape& rowShapeFor(int size) {
    for (const RowShape& shape : ROW_SHAPES) {
        if (size <= shape.maxSize) {
            return shape;
        }
    }
    return ROW_SHAPES.back();
}

}  // namespace

Formation* Formation::create(MonsterGroup* group) {
    auto* formation = new Formation();
    if (!formation->init(group)) {
        delete formation;
        return nullptr;
    }
    formation->autorelease();
    return formation;
}

bool Formation::init(MonsterGroup* group) {
    if (!Node::init()) {
        return false;
    }
    monsterGroup = group;
    return true;
}

int Formation::addFormation(int shape, int size, int kind, int delay) {
    if (shape == RANDOM) {
        // A random value below 1 gives 1, 2 or 3.
        shape = static_cast<int>(vh::random01() * 3 + 1);
    }
    switch (shape) {
        case ROW:
            return oneRowForm(size, kind, delay);
        case COLUMN:
            return oneColForm(size, kind, delay);
        default:
            return gooseForm(size, kind, delay);
    }
}

int Formation::mostMonsters(int size) {
    // Even an empty formation sends one block, its centre monster.
    size = std::max(0, size);
    // Rounds up, as each started block can add one monster beyond its size.
    const int blocks = std::max(1, (size + BLOCK_SIZE - 1) / BLOCK_SIZE);
    return size + blocks;
}

// Size 13 uses three lanes: 4 ranks, 12 monsters, and 4 rank gaps returned. Size 0 sends nothing
// and returns 0.
int Formation::oneRowForm(int size, int kind, int delay) {
    const RowShape& shape = rowShapeFor(size);
    // Only whole ranks come; a remainder is dropped.
    const int ranks = size / shape.rankSize;
    for (int rank = 0; rank < ranks; ++rank) {
        for (int i = 0; i < shape.rankSize; ++i) {
            monsterGroup->addMonster(kind, delay + RANK_GAP_MS * rank, shape.lanes[i]);
        }
    }
    return RANK_GAP_MS * ranks;
}

int Formation::oneColForm(int size, int kind, int delay) {
    return COLUMN_RELEASE_MS + RANK_GAP_MS * sendInBlocks(size, kind, delay, 0);
}

int Formation::gooseForm(int size, int kind, int delay) {
    return GOOSE_RELEASE_MS + RANK_GAP_MS * sendInBlocks(size, kind, delay, GOOSE_WING_GAP_MS);
}

int Formation::sendInBlocks(int size, int kind, int delay, int pairGapMs) {
    int fullBlocks = 0;
    // Strictly greater, so an exact multiple ends with a full block rather than an empty one. The
    // last block isn't in the returned count; the callers' release time is added for it.
    while (size > BLOCK_SIZE) {
        sendBlock(BLOCK_SIZE, kind, delay + RANK_GAP_MS * fullBlocks, pairGapMs);
        size -= BLOCK_SIZE;
        ++fullBlocks;
    }
    sendBlock(size, kind, delay + RANK_GAP_MS * fullBlocks, pairGapMs);
    return fullBlocks;
}

void Formation::sendBlock(int size, int kind, int delay, int pairGapMs) {
    // A centre monster and size / 2 pairs beside it, so an even size gives one more.
    monsterGroup->addMonster(kind, delay, CENTRE_LANE);
    // Size 4 sends five: lane 284, then 384 and 184, then 484 and 84. In a goose the pairs trail
    // the centre by 750 and 1500 ms; in a column the gap is 0, so all five share one delay.
    for (int k = 1; k <= size / 2; ++k) {
        monsterGroup->addMonster(kind, delay + pairGapMs * k, CENTRE_LANE + LANE_GAP * k);
        monsterGroup->addMonster(kind, delay + pairGapMs * k, CENTRE_LANE - LANE_GAP * k);
    }
}
