/*
 * Reads and writes the game's saved values by turning an id into a key and passing it to the
 * engine's settings store. Range-checked loads, gold, stones and the first-run set-up are built on
 * those basic accessors. Gold goes to the store first and is then copied into Param::gold, whereas
 * stones are added to Param and to the store separately. Changes that belong together are wrapped
 * in beginBatch and endBatch, which must be paired.
 */
#include "core/GameSaveManage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/FirstRunValues.h"
#include "core/Game.h"
#include "core/Param.h"
#include "vh/base/Log.h"
#include "vh/platform/UserDefault.h"

GameSaveManage* GameSaveManage::mCurrInstance = nullptr;

namespace {

// a + b, clamped to the int range: a purchase never turns a large balance negative.
int saturatingAdd(int a, int b) {
    // Adding in 64 bits cannot overflow for two ints, so the limits can be tested afterwards:
    // 2147483600 + 100 becomes INT_MAX, 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT_MAX) {
        return INT_MAX;
    }
    if (sum < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(sum);
}

}  // namespace

GameSaveManage* GameSaveManage::createInstance() {
    if (mCurrInstance == nullptr) {
        mCurrInstance = new GameSaveManage();
    }
    return mCurrInstance;
}

GameSaveManage* GameSaveManage::getInstance() {
    return createInstance();
}

void GameSaveManage::deleteInstance() {
    if (mCurrInstance != nullptr) {
        // Drops the one reference this class holds. The pointer is cleared next, so a later
        // getInstance builds a new object instead of returning a dead one.
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

int GameSaveManage::getIntSave(GAME_SAVE_ID id, int defaultValue) {
    std::string key = GameSaveMapping::getSaveKey(id);
    // An id without a key yields the default and never reaches the store; the setters likewise
    // write nothing for it.
    return key.empty() ? defaultValue : vh::UserDefault::getInstance()->getIntegerForKey(key, defaultValue);
}

float GameSaveManage::getFloatSave(GAME_SAVE_ID id, float defaultValue) {
    std::string key = GameSaveMapping::getSaveKey(id);
    return key.empty() ? defaultValue : vh::UserDefault::getInstance()->getFloatForKey(key, defaultValue);
}

bool GameSaveManage::getBoolSave(GAME_SAVE_ID id, bool defaultValue) {
    std::string key = GameSaveMapping::getSaveKey(id);
    return key.empty() ? defaultValue : vh::UserDefault::getInstance()->getBoolForKey(key, defaultValue);
}

void GameSaveManage::setIntSave(GAME_SAVE_ID id, int value) {
    std::string key = GameSaveMapping::getSaveKey(id);
    if (!key.empty()) {
        vh::UserDefault::getInstance()->setIntegerForKey(key, value);
        vh::UserDefault::getInstance()->flush();
    }
}

void GameSaveManage::setFloatSave(GAME_SAVE_ID id, float value) {
    std::string key = GameSaveMapping::getSaveKey(id);
    if (!key.empty()) {
        vh::UserDefault::getInstance()->setFloatForKey(key, value);
        vh::UserDefault::getInstance()->flush();
    }
}

void GameSaveManage::setBoolSave(GAME_SAVE_ID id, bool value) {
    std::string key = GameSaveMapping::getSaveKey(id);
    if (!key.empty()) {
        vh::UserDefault::getInstance()->setBoolForKey(key, value);
        vh::UserDefault::getInstance()->flush();
    }
}

int GameSaveManage::loadData(GAME_SAVE_ID id, int defaultValue) {
    return getIntSave(id, defaultValue);
}

int GameSaveManage::loadData(GAME_SAVE_ID id) {
    return getIntSave(id, 0);
}

void GameSaveManage::saveData(GAME_SAVE_ID id, int value) {
    setIntSave(id, value);
}

void GameSaveManage::beginBatch() {
    vh::UserDefault::getInstance()->beginBatch();
}

void GameSaveManage::endBatch() {
    vh::UserDefault::getInstance()->endBatch();
}

int GameSaveManage::loadInRange(GAME_SAVE_ID id, int defaultValue, int minValue, int maxValue) {
    const int stored = getIntSave(id, defaultValue);
    // Requires minValue <= maxValue, as std::clamp is undefined otherwise. With a range of
    // 1..200000, a stored 250000 becomes 200000 and is written back, so the next load finds a
    // valid value and does not warn again.
    const int valid = std::clamp(stored, minValue, maxValue);
    if (valid != stored) {
        correct(id, stored, minValue, maxValue, valid);
    }
    return valid;
}

int GameSaveManage::loadKindOr(GAME_SAVE_ID id, int minValue, int maxValue, int replacement) {
    // The replacement doubles as the default, so a key never written gives the replacement. With a
    // range of 0..9 and replacement 3, a stored 12 becomes 3, where loadInRange would give 9: the
    // nearest number means nothing for a kind.
    const int stored = getIntSave(id, replacement);
    if (stored >= minValue && stored <= maxValue) {
        return stored;
    }
    correct(id, stored, minValue, maxValue, replacement);
    return replacement;
}

void GameSaveManage::correct(GAME_SAVE_ID id, int stored, int minValue, int maxValue, int valid) {
    vh::logWarn("SAVE: \"%s\" held %d, outside %d..%d; corrected to %d",
                GameSaveMapping::getSaveKey(id).c_str(), stored, minValue, maxValue, valid);
    setIntSave(id, valid);
}

int GameSaveManage::addIntSave(GAME_SAVE_ID id, int amount) {
    std::string key = GameSaveMapping::getSaveKey(id);
    // An id without a key returns 0 and changes nothing.
    return key.empty() ? 0 : vh::UserDefault::getInstance()->addToIntegerForKey(key, amount);
}

int GameSaveManage::addGold(int amount) {
    // The mirror takes the store's result instead of adding to itself, so it cannot drift: with
    // 500 stored and a stale mirror of 480, adding 20 leaves 520 in both.
    const int stored = addIntSave(SAVE_GOLD, amount);
    mirrorGold(stored);
    return stored;
}

void GameSaveManage::saveGoldCoin(int amount) {
    addGold(amount);
}

void GameSaveManage::setGold(int gold) {
    setIntSave(SAVE_GOLD, gold);
    // Loading back through the range check is what handles a negative argument: -5 is stored
    // first, then corrected to 0 in the store and mirrored as 0.
    loadGold();
}

void GameSaveManage::loadGold() {
    mirrorGold(loadInRange(SAVE_GOLD, 0, 0, INT_MAX));
}

void GameSaveManage::saveStone(int amount) {
    // Param::stone is not read back from the store as gold is, so both sides must receive the same
    // amount.
    Param::stone = saturatingAdd(Param::stone, amount);
    addIntSave(SAVE_MAGIC_STONE, amount);
}

void GameSaveManage::spendCurrency(int amount, bool gold) {
    // The negation of INT_MIN does not fit an int.
    const int negated = amount == INT_MIN ? INT_MAX : -amount;
    // Groups the balance and the spending total, so a gold purchase cannot save one without the
    // other. The balance is not tested here; whether the player can afford the amount must be
    // settled before the call.
    beginBatch();
    if (gold) {
        // With 300 gold stored and an amount of 120, the store and the mirror both end at 180, and
        // costCoin grows by 120.
        mirrorGold(addIntSave(SAVE_GOLD, negated));
        Param::costCoin = saturatingAdd(Param::costCoin, amount);
        addIntSave(SAVE_COST_COIN, amount);
    } else {
        Param::stone = saturatingAdd(Param::stone, negated);
        addIntSave(SAVE_MAGIC_STONE, negated);
    }
    endBatch();
}

void GameSaveManage::pauseSaveData() {
    // These writes replace the stored values, unlike the additions in saveStone and spendCurrency,
    // so the Param values have to be current when this runs.
    setIntSave(SAVE_MAGIC_STONE, Param::stone);
    setIntSave(SAVE_COST_COIN, Param::costCoin);
    setIntSave(SAVE_COST_STONE, Param::costStone);
    setIntSave(SAVE_KILL_MONSTER, Param::totalKills);
}

void GameSaveManage::mirrorGold(int stored) {
    Param::gold = stored;
}

bool GameSaveManage::isNoADAfterShare() {
    return getBoolSave(SAVE_NO_SHOW_AD_AFTER_SHARE, false);
}

void GameSaveManage::setNoADAfterShare(bool noAd) {
    setBoolSave(SAVE_NO_SHOW_AD_AFTER_SHARE, noAd);
}

bool GameSaveManage::newGameInit() {
    bool newGame = false;
    // A missing flag reads as true, which is how an empty store counts as a first run.
    if (getBoolSave(SAVE_IS_FIRST_RUN, true)) {
        newGame = writeFirstRunValues();
    }
    // The loads follow the first-run writes so that they pick up the starting values. The default
    // 0 lies below MIN_STAGE, so a stage missing from the store is corrected to 1 and saved, with
    // the warning.
    Param::stage = loadInRange(SAVE_STAGE, 0, Game::MIN_STAGE, Game::MAX_STAGE);
    loadGold();
    Param::stone = loadInRange(SAVE_MAGIC_STONE, 0, 0, INT_MAX);
    return newGame;
}

bool GameSaveManage::writeFirstRunValues() {
    // Taken before anything is written, so the test in the loop sees only what earlier runs left
    // behind.
    const vh::ValueMap stored = vh::UserDefault::getInstance()->getAllEntries();
    int kept = 0;
    // The flag and the values land together: a kill in between never leaves a flagged save without them.
    beginBatch();
    setBoolSave(SAVE_IS_FIRST_RUN, false);
    for (const FirstRunValues::Entry& entry : FirstRunValues::entries()) {
        // Presence of the key decides, not its value: a stored 0 counts as progress and is kept.
        if (stored.count(GameSaveMapping::getSaveKey(entry.id)) != 0) {
            ++kept;
        } else {
            setIntSave(entry.id, entry.value);
        }
    }
    endBatch();
    if (kept > 0) {
        vh::log("SAVE: a save without the first-run flag (from an earlier version): its progress is kept");
    }
    // One value found is enough to make this an existing save: its other missing values are still
    // filled in, but the result is false.
    return kept == 0;
}
