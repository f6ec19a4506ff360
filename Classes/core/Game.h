#pragma once

#include <cstdint>

class GameSaveManage;
class GameSoundManage;
class SceneManage;

// The game's static services: creation and deletion of the long-lived singletons, the game clock and
// the random-number function. Never instantiated.
//
// The game clock counts milliseconds of game time. It advances at most once per frame, in
// `updateFrame`, by the wall-clock time since the previous advance capped at 50 ms, so a stall (a slow
// frame, a stay in the background) costs at most 50 ms of game time; while paused it does not advance.
// All wall-clock reads go through the engine's time of day, so under virtual time the clock repeats
// exactly. Values are 32-bit and wrap; only differences of nearby values are meaningful.
// Main thread only.
class Game {
  public:
    Game() = delete;

    // --- singletons ---
    // Creates the save store, scene manager, image index, ad bridge, upgrade tables, mission data,
    // strings and arrow data, in that order (start-up).
    static void appStart();
    // Creates the spell, monster and archer data and loads "game_item.plist" into the particle manager
    // (once, before the first battle).
    static void createDataAndImg();
    // Deletes every singleton and puts the shared state (`Param`, the upgrade levels, the clock) back to
    // the values a new process starts with (shut-down), so a later launch in the same process plays
    // exactly as the first.
    static void appEnd();
    static GameSaveManage* getSaveManager();
    static GameSoundManage* getSoundManager();
    static SceneManage* getSceneManager();

    // --- clock ---
    // Wall-clock ms (seconds * 1000 + microseconds / 1000, wrapping); 0 and "error in gettimeofday"
    // when the time of day cannot be read.
    static int32_t getCurrentTimeMillis();
    // Paused, not started, game time 0 (or `t` ms), mark = now: the next span is 0.
    static void resetGameTime();
    static void resetGameTime(int32_t t);
    // Runs the clock from now on (time spent paused is not counted); marks the game started.
    static void resume();
    // Stops the clock; `getLastSpanTime` keeps returning the span of the last advance.
    static void pause();
    // Marks the game started.
    static void start();
    // Advances the clock by the time since the last advance or resume, at most 50 ms; once per frame.
    static void updateFrame();
    // Advances the clock once more by the span of the latest advance, as a second step in the same
    // frame (double speed): each step then spans what a frame does, so per-step rules hold. Nothing
    // while paused.
    static void repeatLastSpan();
    static bool isPaused();
    static bool isStarted();
    // ms of game time added by the latest advance (0 after a reset, never negative).
    static int getLastSpanTime();
    // ms of game time so far (never negative).
    static int getGameTime();

    // --- helpers ---
    // Euclidean distance between (x1, y1) and (x2, y2).
    static float distance(float x1, float y1, float x2, float y2);
    // A uniform number in [0, n - 1] from the engine's one seeded generator (`vh::randomBelow`), so a
    // seed repeats a run and successive calls are independent; 0 for n <= 0.
    static int getRandom(int n);
    // The level of the battle in progress: Param::playstage for a replay (when it is not 0), else
    // Param::stage, brought into MIN_STAGE..MAX_STAGE. Monster scaling, wave schedules, backgrounds and
    // rewards depend on it.
    static int getPlayedStage();

    // The stages a battle can be played at. Below 1 there is no design (speeds turn negative); the top
    // keeps every formula in int: the boss's life (MonsterLevel::life, about L^2 / 37) is 1.07e9 at
    // 200000, half of INT_MAX, and would overflow past 283198. The other formulas stay far below their
    // limits there: the third section's release (about 130 ms x L, 2.6e7), its start time (L / 15 + 25
    // s, 1.3e7 ms), the stream step (15 ms x L) and the win's gold (17 x L + 50 + kills, 3.4e6).
    static constexpr int MIN_STAGE = 1;
    static constexpr int MAX_STAGE = 200000;

  private:
    // Longest advance of one frame, ms.
    static constexpr int32_t MAX_FRAME_SPAN_MS = 50;

    static bool mIsGamePaused;
    static bool mIsGameStarted;
    static int32_t mTotalGameTime;     // ms of game time
    static int32_t mLastGameTime;      // mTotalGameTime before the latest advance, ms
    static int32_t mPrevMarkForTotal;  // wall-clock ms of the latest advance or resume
};
