#pragma once

// Where a battle stands. The battle scene stores it and changes it in one place (MainGameScene's
// enterPhase): built but not started, the player choosing spells before the start, running, the end
// sequence of a broken wall (the defeat fade) and the end screen shown. Two phases are only reported,
// never stored: PAUSED while the clock stands still in a running battle, and ENDING while the final
// wave is out and the field is clear (the victory wait; a monster that comes back ends it).
enum class BattlePhase : int {
    BUILT,
    CHOOSING,
    RUNNING,
    PAUSED,
    ENDING,
    ENDED,
};
