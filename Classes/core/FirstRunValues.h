#pragma once

#include <vector>

#include "core/GameSaveMapping.h"

// The integer save values a fresh install starts with, in the order they are written (after
// "is_frist_run" is set to false). GameSaveManage::newGameInit writes them.
class FirstRunValues {
  public:
    struct Entry {
        GAME_SAVE_ID id;
        int value;
    };

    // The starting values, in write order.
    static const std::vector<Entry>& entries();
};
