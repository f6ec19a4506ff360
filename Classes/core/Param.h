#pragma once

// Run-time state shared by the scenes and the battle objects: progress and currencies (working copies of
// saved values), the battle in progress, the research bonuses of this battle and one per-run flag.
// Static members only, read and written directly; every member is 0 / false at program start.
// Main thread only.
class Param {
  public:
    Param() = default;
    ~Param() = default;

    // --- progress and currencies ---
    static int stage;       // highest level reached, 1-based level number
    static int playstage;   // level chosen for a replay; 0 = playing `stage`
    static int gold;        // gold coins owned: the mirror of the stored "gold" (GameSaveManage)
    static int stone;       // magic stones owned
    static int costCoin;    // gold spent on upgrades since the program started
    static int costStone;   // magic stones spent (kept in the save store only)
    static int totalKills;  // monsters killed since the program started

    // --- battle state ---
    static int stagekills;         // monsters killed in the current battle
    static bool isWin;             // result of the battle that just ended
    static bool isGameEnd;         // the end screen is set up; the battle is over
    static int lifePercent;        // wall life in percent of full life, 0..100
    static int comboNums;          // kills chained in the current combo
    static int comboPreTime;       // ms of game time of the latest kill
    static int totalSectionPoint;  // current mission section, 1..9
    static bool missonPause;       // the mission waits at section 3 or 6 for a clear field
    static int missonTotalTime;    // s, duration of the current part of the mission

    // --- research bonuses of this battle ---
    static int fatalBlow_rate;  // percent chance of a fatal blow
    static int multi_power;     // percent damage of each arrow of a multi-shot
    static int powerShot_dis;   // knock-back distance of a power shot, design units
    static int atkSpd_decRate;  // percent attack-speed reduction of a poisoned monster

    // --- per run ---
    static bool isFirstRunMaingame;  // no battle entered since the program started
};
