#pragma once

// The rules of the stage sequence, in one place: which stages are boss stages, how the stages fall
// onto the maps, and the gold a battle pays. Stage numbers start at 1.
class StageRules {
  public:
    static constexpr int BOSS_EVERY = 10;      // every tenth stage is a boss stage
    static constexpr int STAGES_PER_MAP = 80;  // stages 1..80 on the first map, 81..160 on the second, ..
    static constexpr int MAP_COUNT = 3;

    // Gold of a won battle: per stage number (boss or not), a fixed bonus, and one per monster slain.
    static constexpr int GOLD_PER_STAGE = 7;
    static constexpr int GOLD_PER_BOSS_STAGE = 17;
    static constexpr int WIN_GOLD_BONUS = 50;

    // True for the boss stages 10, 20, 30, ..
    static constexpr bool isBossStage(int stage) { return stage % BOSS_EVERY == 0; }
    // The boss stage at or before `stage`; 0 when there is none yet.
    static constexpr int bossStageAtOrBefore(int stage) { return stage / BOSS_EVERY * BOSS_EVERY; }
    // The first stage of map `map` (0-based).
    static constexpr int firstStageOfMap(int map) { return map * STAGES_PER_MAP + 1; }
    // Gold paid for a battle of `stage`: a lost one pays the kills only.
    static constexpr int goldFor(bool won, int stage, int kills) {
        if (!won) {
            return kills;
        }
        return (isBossStage(stage) ? GOLD_PER_BOSS_STAGE : GOLD_PER_STAGE) * stage + WIN_GOLD_BONUS + kills;
    }
};
