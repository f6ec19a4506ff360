#pragma once

#include <string>

// The stages the whole-battle benchmarks play, each with the game time it lasts to its end screen and
// the upgrade levels it is played with: stage 1 from a fresh save, stage 240 with levels that win it.
class BattleStages {
  public:
    struct Stage {
        int number;
        long battleMs;       // game time played: the battle, its end and a little of the end screen
        std::string levels;  // a levels file, or "" for a new game's levels
    };

    // The stage `number` (1 or 240; any other is played as stage 1 would be).
    static const Stage& of(int number) {
        static const Stage first{1, 100000, ""};
        static const Stage last{240, 190000, VH_BENCH_SOURCE_DIR "/late-stage-levels.txt"};
        return number == last.number ? last : first;
    }
};
