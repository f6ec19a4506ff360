#pragma once

#include <string>

// Replays of battles, as the game sees them: told when a battle is about to be built, asked to save
// the last one from its end screen. The desktop program provides the one instance (setInstance); on a
// phone, or while a replay plays back, there is none, and the end screen offers no saving.
// Main thread only.
class BattleReplays {
  public:
    virtual ~BattleReplays() = default;

    // A battle is about to be built: the values that shape it (shared parameters, the settings store,
    // the random source) are as it will start from.
    virtual void battleStarting() = 0;
    // Writes the replay of the battle built last, from its start up to now. True with the name of the
    // written file in `message`; false with a reason in it, and nothing lost: the battle can be saved
    // again.
    virtual bool saveLastBattle(std::string& message) = 0;

    // The instance (plain link; null = none).
    static void setInstance(BattleReplays* replays);
    static BattleReplays* getInstance();

  private:
    static BattleReplays* mInstance;
};
