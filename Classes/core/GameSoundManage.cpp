/*
 * Turns sound ids into calls on the audio engine, gated by two switches kept in memory and in the
 * save store. Music is started by path, while effects go through handles looked up in advance,
 * stored by id and tied to the serial of the engine that issued them. Playing an effect checks its
 * switch first, then that serial, and renews the handles when the engine has been replaced.
 */
#include "core/GameSoundManage.h"

#include "core/GameSaveManage.h"
#include "vh/audio/AudioEngine.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"

GameSoundManage* GameSoundManage::mCurrInstance = nullptr;

GameSoundManage* GameSoundManage::createInstance() {
    if (mCurrInstance == nullptr) {
        mCurrInstance = new GameSoundManage();
    }
    return mCurrInstance;
}

GameSoundManage* GameSoundManage::getInstance() {
    return createInstance();
}

void GameSoundManage::deleteInstance() {
    if (mCurrInstance != nullptr) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

GameSoundManage::GameSoundManage() {
    GameSaveManage* save = GameSaveManage::getInstance();
    musicOn = save->getBoolSave(SAVE_IS_MUSIC_ON, true);
    soundOn = save->getBoolSave(SAVE_IS_SOUND_ON, true);
    vh::AudioEngine* audio = vh::AudioEngine::getInstance();
    // Music ids fill 0..MUSIC_ID_COUNT - 1 and effects the rest, so this loop and the one in
    // preloadEffects split the ids at that bound.
    for (int id = 0; id < GameSoundMapping::MUSIC_ID_COUNT; ++id) {
        audio->preloadBackgroundMusic(fullPathOf(static_cast<GAME_RES_SOUND_ID>(id)));
    }
    preloadEffects(audio);
}

void GameSoundManage::preloadEffects(vh::AudioEngine* audio) {
    for (int id = GameSoundMapping::MUSIC_ID_COUNT; id < GameSoundMapping::GAME_SOUND_ID_COUNT; ++id) {
        effectHandles[id] = audio->preloadEffectHandle(fullPathOf(static_cast<GAME_RES_SOUND_ID>(id)));
    }
    // Recorded with the handles so that playSound can tell when they belong to an engine that has
    // since ended.
    effectsEngine = audio->getSerial();
}

std::string GameSoundManage::fullPathOf(GAME_RES_SOUND_ID id) {
    std::string path = GameSoundMapping::getSoundPath(id);
    if (path.empty()) {
        return path;
    }
    std::string fullPath = vh::FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

bool GameSoundManage::isMusicOn() const {
    return musicOn;
}

bool GameSoundManage::isSoundOn() const {
    return soundOn;
}

void GameSoundManage::setMusicOn(bool on) {
    musicOn = on;
    // playMusic checks the switch when a track starts, so one already playing has to be stopped
    // here.
    if (!on && vh::AudioEngine::getInstance()->isBackgroundMusicPlaying()) {
        stopMusic();
    }
    GameSaveManage::getInstance()->setBoolSave(SAVE_IS_MUSIC_ON, on);
}

void GameSoundManage::setSoundOn(bool on) {
    soundOn = on;
    GameSaveManage::getInstance()->setBoolSave(SAVE_IS_SOUND_ON, on);
}

void GameSoundManage::playMusic(GAME_RES_SOUND_ID id) {
    if (!musicOn) {
        return;
    }
    vh::AudioEngine* audio = vh::AudioEngine::getInstance();
    // Both tests are needed: stopMusic leaves lastMusicId as it was, and the field starts at 0,
    // itself a music id, so the id alone would block a restart after a stop.
    if (audio->isBackgroundMusicPlaying() && id == lastMusicId) {
        return;
    }
    audio->playBackgroundMusic(fullPathOf(id), true);
    audio->setBackgroundMusicVolume(1.0f);
    vh::logDebug("volume is ");
    lastMusicId = id;
}

void GameSoundManage::stopMusic() {
    vh::AudioEngine::getInstance()->stopBackgroundMusic();
}

void GameSoundManage::playSound(GAME_RES_SOUND_ID id) {
    if (!soundOn) {
        return;
    }
    vh::AudioEngine* audio = vh::AudioEngine::getInstance();
    // Only effects have handles; a music id or one outside the table goes by path instead, which
    // also keeps the index below within effectHandles.
    if (id < GameSoundMapping::MUSIC_ID_COUNT || id >= GameSoundMapping::GAME_SOUND_ID_COUNT) {
        audio->playEffect(fullPathOf(id), false, 1.0f, 0.0f, 1.0f);
        return;
    }
    if (effectsEngine != audio->getSerial()) {
        preloadEffects(audio);  // the audio engine was ended and made again since
    }
    audio->playPreloadedEffect(effectHandles[id], false, 1.0f, 0.0f, 1.0f);
}

void GameSoundManage::setBackgroundMusicVolume(float volume) {
    vh::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

float GameSoundManage::getBackgroundMusicVolume() const {
    return vh::AudioEngine::getInstance()->getBackgroundMusicVolume();
}

void GameSoundManage::setEffectsVolume(float volume) {
    vh::AudioEngine::getInstance()->setEffectsVolume(volume);
}

float GameSoundManage::getEffectsVolume() const {
    return vh::AudioEngine::getInstance()->getEffectsVolume();
}
