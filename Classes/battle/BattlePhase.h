#pragma once

// Where a battle stands, as the battle scene computes it each time it is asked (never stored):
// built but not started, the player choosing spells before the start, running, paused by the player,
// the end sequence (defeat fade or victory wait) and the end screen shown.
enum class BattlePhase : int {
    BUILT,
    CHOOSING,
    RUNNING,
    PAUSED,
    ENDING,
    ENDED,
};
