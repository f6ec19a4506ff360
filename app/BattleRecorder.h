#pragma once

#include <string>

#include "Replay.h"
#include "platform/BattleReplays.h"

namespace vh {
class AppRunner;
}

// The desktop's BattleReplays: keeps the battle in progress ready to be saved from its end screen.
// When a battle is about to be built it takes what shapes the battle's start (see Replay.h, "a battle
// replay"), then it hears every event of the run and keeps those of the battle, and on request it
// writes them as a replay file into its folder, named NNNN-stage-S.replay (NNNN one more than the
// highest number there, so names never repeat and sort by age).
class BattleRecorder : public BattleReplays {
  public:
    // `runner` (plain link) counts the frames; `run` gives the game version, seed, frame step and
    // language of the run; replays are written into `folder`, made when the first one is saved.
    BattleRecorder(const vh::AppRunner& runner, const Replay& run, std::string folder);

    void battleStarting() override;
    bool saveLastBattle(std::string& message) override;
    // An event of the run, its frame counted from the run's start.
    void observe(const Replay::Event& event);
    // The clock's step at the start of the run's frame `frame` (a run on the real clock).
    void observeStep(long frame, int64_t micros);

    // The number the next replay saved into `folder` gets: one more than the highest there, 1 at first.
    static int nextNumber(const std::string& folder);
    // The file name of replay `number` of a battle at `stage`.
    static std::string fileName(int number, int stage);

  private:
    void takeBattleStart();
    // A real-clock battle's clock starts at the run's time of day before the battle's frame 0.
    void takeClockStart();
    bool writeReplay(const Replay& replay, std::string& message) const;

    const vh::AppRunner& _runner;
    const Replay _run;  // the run's header values; no events
    std::string _folder;
    Replay _battle;            // the battle's start and events, frames counted from its frame 0
    long _startFrame = -1;     // the run's frame the battle was built in; -1 before the first battle
    int _stage = 0;            // the stage the battle plays
    long _lastStepFrame = -1;  // the run's frame whose step came last
    int64_t _lastStep = 0;     // its step, microseconds
};
