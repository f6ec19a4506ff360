#pragma once

// How a monster's life and walking speed grow with the level being played: steadily up to level 400
// and slower beyond it, with steps at levels 100, 150 and 190, and an extra factor for the boss on
// some levels. Pure functions of the design values and the level.
class MonsterLevel {
  public:
    MonsterLevel() = delete;

    // Starting life at `level` of a kind with `baseLife`; `boss` adds the boss's own factor.
    static int life(int baseLife, int level, bool boss);
    // Walking speed at `level`, design units per second, of a kind with `baseSpeed`.
    static float speed(int baseSpeed, int level);

  private:
    static float multiplier(int level);
    static float bossFactor(int level);
};
