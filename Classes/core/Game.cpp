/*
 * Builds and tears down the long-lived singletons and keeps the game clock in static fields that
 * have no lock. The clock works by marks: resetGameTime stops it and sets a start value, resume
 * sets a fresh wall-clock mark, and updateFrame adds the time since that mark and moves it on.
 * repeatLastSpan then replays the span just added, which getLastSpanTime derives from the two
 * stored totals. The random and stage helpers stand apart from the clock.
 */
#include "core/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SceneManage/SceneManage.h"
#include "core/ASprite.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/ParamFields.h"
#include "core/ParticleManager.h"
#include "data/ArrowData.h"
#include "data/ItemCost.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/MissionData.h"
#include "data/MonsterData.h"
#include "data/PlayerData.h"
#include "data/SkillData.h"
#include "platform/FBAgent.h"
#include "platform/FacebookManager.h"
#include "platform/VarnothGameAD.h"
#include "vh/base/Log.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"

bool Game::mIsGamePaused = false;
bool Game::mIsGameStarted = false;
int32_t Game::mTotalGameTime = 0;
int32_t Game::mLastGameTime = 0;
int32_t Game::mPrevMarkForTotal = 0;

namespace {

// Differences of wrapping 32-bit values, computed without signed overflow.
int32_t wrappingSub(int32_t a, int32_t b) {
    // Unsigned subtraction is defined modulo 2^32, so a difference stays right across the wrap: a
    // = -2147483646 and b = 2147483647 give 3.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// The sound manager is not created here: getSoundManager builds it at its first use.
void Game::appStart() {
    GameSaveManage::createInstance();
    SceneManage::createInstance();
    ASprite::createInstance();
    VarnothGameAD::createInstance();
    ItemLevel::createInstance();
    MissionData::createInstance();
    SkillData::createInstance();
    ItemCost::createInstance();
    Language::createInstance();
    ArrowData::createInstance();
}

void Game::createDataAndImg() {
    MagicData::createInstance();
    MonsterData::createInstance();
    PlayerData::createInstance();
    ParticleManager::getInstance()->AddPlistData("game_item.plist");
}

void Game::appEnd() {
    GameSaveManage::deleteInstance();
    GameSoundManage::deleteInstance();
    SceneManage::deleteInstance();
    ASprite::deleteInstance();
    VarnothGameAD::deleteInstance();
    FacebookManager::deleteInstance();
    FBAgent::deleteInstance();
    ArrowData::deleteInstance();
    ItemCost::deleteInstance();
    SkillData::deleteInstance();
    ItemLevel::deleteInstance();
    MonsterData::deleteInstance();
    MagicData::deleteInstance();
    MissionData::deleteInstance();
    PlayerData::deleteInstance();
    Language::deleteInstance();
    ParticleManager::deleteInstance();
    // Deleting the singletons does not touch static state, so Param, the upgrade levels and the
    // clock fields are put back one by one. A static field added to this class needs its own line
    // here.
    ParamFields::resetAll();
    for (int item = 0; item < ItemLevel::ITEM_COUNT; ++item) {
        ItemLevel::initLevel(item, 0);
    }
    mIsGamePaused = false;
    mIsGameStarted = false;
    mTotalGameTime = 0;
    mLastGameTime = 0;
    mPrevMarkForTotal = 0;
}

GameSaveManage* Game::getSaveManager() {
    return GameSaveManage::getInstance();
}

GameSoundManage* Game::getSoundManager() {
    return GameSoundManage::getInstance();
}

SceneManage* Game::getSceneManager() {
    return SceneManage::getInstance();
}

int32_t Game::getCurrentTimeMillis() {
    long seconds = 0;
    long microseconds = 0;
    if (!vh::TimeOfDay::get(seconds, microseconds)) {
        vh::log("error in gettimeofday");
        return 0;
    }
    // The sum is taken in 64 bits because milliseconds since the epoch do not fit in 32; the cast
    // below keeps the low 32 bits. For example, 1 s and 234567 us give 1234.
    int64_t millis = static_cast<int64_t>(seconds) * 1000 + microseconds / 1000;
    return static_cast<int32_t>(static_cast<uint32_t>(millis));
}

void Game::resetGameTime() {
    resetGameTime(0);
}

void Game::resetGameTime(int32_t t) {
    // The clock stays stopped until resume: start sets only the started flag, so updateFrame still
    // returns early after it.
    mIsGamePaused = true;
    mIsGameStarted = false;
    mTotalGameTime = t;
    mLastGameTime = t;
    mPrevMarkForTotal = getCurrentTimeMillis();
}

void Game::resume() {
    mIsGamePaused = false;
    mIsGameStarted = true;
    // Without a fresh mark, the first updateFrame after a pause would count the paused time, up to
    // the 50 ms cap.
    mPrevMarkForTotal = getCurrentTimeMillis();
}

void Game::pause() {
    mIsGamePaused = true;
}

void Game::start() {
    mIsGameStarted = true;
}

void Game::updateFrame() {
    if (mIsGamePaused) {
        return;
    }
    int32_t now = getCurrentTimeMillis();
    // Must come before the total changes, since getLastSpanTime is the difference of the two.
    mLastGameTime = mTotalGameTime;
    int32_t delta = wrappingSub(now, mPrevMarkForTotal);
    // With a total of 1000 and a mark of 5000, a frame at 5016 gives 1016, while one at 5400 is
    // cut from 400 to 50 and gives 1050. The mark still moves to the full current time, so the
    // time cut off is dropped and not caught up later.
    if (delta > MAX_FRAME_SPAN_MS) {
        delta = MAX_FRAME_SPAN_MS;
    }
    mTotalGameTime = wrappingAdd(mTotalGameTime, delta);
    mPrevMarkForTotal = now;
}

void Game::repeatLastSpan() {
    if (mIsGamePaused) {
        return;
    }
    // Read before mLastGameTime is overwritten, or the span would be 0. After a step from 1000 to
    // 1016 this gives 1016 to 1032, and the span is still 16. The wall-clock mark stays put, so
    // the next updateFrame measures its time as usual.
    const int span = getLastSpanTime();
    mLastGameTime = mTotalGameTime;
    mTotalGameTime = wrappingAdd(mTotalGameTime, span);
}

bool Game::isPaused() {
    return mIsGamePaused;
}

bool Game::isStarted() {
    return mIsGameStarted;
}

int Game::getLastSpanTime() {
    int32_t span = wrappingSub(mTotalGameTime, mLastGameTime);
    // A wall clock that was set back gives a negative difference, which callers see as 0.
    return span < 0 ? 0 : span;
}

int Game::getGameTime() {
    return mTotalGameTime < 0 ? 0 : mTotalGameTime;
}

float Game::distance(float x1, float y1, float x2, float y2) {
    float dx = x1 - x2;
    float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

int Game::getRandom(int n) {
    // A negative n turned into unsigned would become a huge bound, so it is stopped before the
    // cast.
    if (n <= 0) {
        return 0;
    }
    // One generator for the whole game, seeded once at start (--seed, else the clock): reseeding from
    // the millisecond clock on every call repeated values within a millisecond and, under virtual time,
    // froze the low bits of every draw.
    return static_cast<int>(vh::randomBelow(static_cast<unsigned int>(n)));
}

int Game::getPlayedStage() {
    // With playstage 0 and stage 12 the result is 12; with playstage 3 it is 3 whatever stage
    // holds; with both 0 it is raised to 1.
    return std::clamp(Param::playstage != 0 ? Param::playstage : Param::stage, MIN_STAGE, MAX_STAGE);
}
