#pragma once

#include "core/GameSaveMapping.h"
#include "vh/base/Ref.h"

// The only gateway to the game's fixed save keys in the engine's settings store. Values are named by
// GAME_SAVE_ID and never cached: a read after a write sees the new value. Every write is flushed at
// once, so a kill of the program right after it keeps it. Currency sums saturate at INT_MAX / INT_MIN
// instead of wrapping. The stored "gold" is the one truth of the player's gold: every change of it goes
// to the store first, and Param::gold is its mirror, written by this class alone from what the store
// holds. Singleton; main thread only.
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
    // The saves between beginBatch and endBatch land together or not at all (an upgrade and its price).
    void beginBatch();
    void endBatch();
    // The stored value of `id` (`defaultValue` when never written) brought into minValue..maxValue. A
    // stored value outside it is replaced in the store by the nearest valid one, with one warning naming
    // the key, so a damaged or edited save cannot carry a value no part of the game can handle.
    int loadInRange(GAME_SAVE_ID id, int defaultValue, int minValue, int maxValue);
    // The same for a value that names a kind: one outside minValue..maxValue becomes `replacement`.
    int loadKindOr(GAME_SAVE_ID id, int minValue, int maxValue, int replacement);

    // Adds `amount` to the stored value of `id` (0 when never written) in one change of the store, so
    // another writer of the same save between a read and a write cannot lose it; saturating. Returns the
    // stored result.
    int addIntSave(GAME_SAVE_ID id, int amount);
    // Adds `amount` gold (a kill's coins, a combo's pay, a battle's reward) to "gold" in one change of
    // the store, then mirrors the stored result into Param::gold. Returns the stored gold.
    int addGold(int amount);
    // Credits gold from the host: addGold(amount).
    void saveGoldCoin(int amount);
    // Writes `gold` as the stored gold (brought to 0 when negative, with a warning) and mirrors it into
    // Param::gold: a tool or script that sets the player's gold.
    void setGold(int gold);
    // Credits magic stones from the host: Param::stone += amount; "magicStone" += amount in the store.
    void saveStone(int amount);
    // An upgrade's payment (UpgradeService's purchases): with `gold` true, "gold" -= amount and
    // "costCoin" += amount in the store, Param::gold mirrors the stored gold and Param::costCoin +=
    // amount; with `gold` false, Param::stone -= amount and "magicStone" -= amount. Saved before it
    // returns (inside the caller's batch with what it pays for), so the screen never shows an unsaved
    // spend.
    void spendCurrency(int amount, bool gold);
    // Writes Param::stone, costCoin, costStone and totalKills to their keys, in that order. The gold is
    // in the store already; writing its mirror back could only undo a change the mirror missed.
    void pauseSaveData();

    // Whether the player shared while logged in (no ads after that); false before any share.
    bool isNoADAfterShare();
    void setNoADAfterShare(bool noAd);

    // The title screen's start-up: while "is_frist_run" reads true (default true) writes "is_frist_run" =
    // false and then the FirstRunValues in order, all in one batch, each only where the store holds no
    // value yet: a save written before the flag existed keeps its progress (with one info line). Always
    // loads "stage" (brought into Game::MIN_STAGE..MAX_STAGE) and "magicStone" (not negative) into
    // Param::stage and stone, and mirrors "gold" (not negative) into Param::gold (loadGold). Returns true
    // when it started a new game (a store with none of the values).
    bool newGameInit();

  private:
    GameSaveManage() = default;
    // Mirrors the stored gold, brought to 0 when negative, into Param::gold.
    void loadGold();
    // newGameInit's first-run part; true when the store held none of the FirstRunValues.
    bool writeFirstRunValues();
    // Writes `valid` over `stored` under `id`, with the warning naming the key and the range.
    void correct(GAME_SAVE_ID id, int stored, int minValue, int maxValue, int valid);
    // The one writer of Param::gold: `stored` is what the store holds under "gold".
    static void mirrorGold(int stored);

    static GameSaveManage* mCurrInstance;  // owning: the singleton's one reference
};
