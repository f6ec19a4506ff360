#pragma once

#include "core/GameSaveMapping.h"
#include "vh/base/Ref.h"

// The only gateway to the game's fixed save keys in the engine's settings store. Values are named by
// GAME_SAVE_ID and never cached: a read after a write sees the new value. Every write is flushed at
// once, so a kill of the program right after it keeps it. Currency sums saturate at INT_MAX / INT_MIN
// instead of wrapping. Singleton; main thread only.
class GameSaveManage : public vh::Ref {
  public:
    // Creates the instance when there is none; returns it.
    static GameSaveManage* createInstance();
    // The instance, created first when there is none.
    static GameSaveManage* getInstance();
    // Destroys the instance; harmless when there is none.
    static void deleteInstance();

    // Stored value of `id`, or `defaultValue` when the key was never written.
    int getIntSave(GAME_SAVE_ID id, int defaultValue);
    float getFloatSave(GAME_SAVE_ID id, float defaultValue);
    bool getBoolSave(GAME_SAVE_ID id, bool defaultValue);
    // Writes `value` under `id` and flushes the store.
    void setIntSave(GAME_SAVE_ID id, int value);
    void setFloatSave(GAME_SAVE_ID id, float value);
    void setBoolSave(GAME_SAVE_ID id, bool value);

    // getIntSave(id, defaultValue).
    int loadData(GAME_SAVE_ID id, int defaultValue);
    // getIntSave(id, 0).
    int loadData(GAME_SAVE_ID id);
    // setIntSave(id, value).
    void saveData(GAME_SAVE_ID id, int value);

    // Credits gold from the host: Param::gold += amount; "gold" = its stored value + amount.
    void saveGoldCoin(int amount);
    // Credits magic stones from the host: Param::stone += amount; "magicStone" = its stored value + amount.
    void saveStone(int amount);
    // An upgrade's payment (the costAct of the arrow and spell panels): with `gold` true, Param::gold -=
    // amount and Param::costCoin += amount, saving "gold" then "costCoin"; with `gold` false, Param::stone
    // -= amount, saving "magicStone". Saved before it returns, so the screen never shows an unsaved spend.
    void spendCurrency(int amount, bool gold);
    // Writes Param::gold, stone, costCoin, costStone and totalKills to their keys, in that order.
    void pauseSaveData();

    // Whether the player shared while logged in (no ads after that); false before any share.
    bool isNoADAfterShare();
    void setNoADAfterShare(bool noAd);

    // The title screen's start-up: on a fresh install ("is_frist_run" reads true) writes "is_frist_run" =
    // false and then the FirstRunValues in order; always loads "stage", "gold" and "magicStone" into
    // Param::stage, gold and stone. Returns true when it was the first run.
    bool newGameInit();

  private:
    GameSaveManage() = default;

    static GameSaveManage* mCurrInstance;  // owning: the singleton's one reference
};
