/*
 * Keeps the table in a function-local static, built on the first call and then shared by
 * reference, so the order of the entries is fixed.
 */
#include "core/FirstRunValues.h"

const std::vector<FirstRunValues::Entry>& FirstRunValues::entries() {
    static const std::vector<Entry> values = {
        {SAVE_STAGE, 1},        {SAVE_ARROW0_LEVEL, 1}, {SAVE_WIN_GAME, 0},     {SAVE_LOSE_GAME, 0},
        {SAVE_LEVEL, 1},        {SAVE_GOLD, 4000},      {SAVE_MAGIC_STONE, 20}, {SAVE_EQUIP_BOW, 0},
        {SAVE_KILL_MONSTER, 0}, {SAVE_COST_COIN, 0},    {SAVE_COST_STONE, 0},   {SAVE_ARROW0_LOCK, 1},
    };
    return values;
}
