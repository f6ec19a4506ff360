#pragma once

#include <string>

#include "core/GameSoundMapping.h"
#include "vh/base/Ref.h"

namespace vh {
class AudioEngine;
}

// Plays the game's background music and effects by GAME_RES_SOUND_ID through the engine's audio engine,
// and keeps the player's music and sound switches, which persist in the save store ("is_music_on",
// "is_sound_on", both on for a fresh install). Building it preloads every sound. Singleton, created on
// first use; main thread only.
class GameSoundManage : public vh::Ref {
  public:
    // Creates the instance when there is none; returns it.
    static GameSoundManage* createInstance();
    // The instance, created first when there is none.
    static GameSoundManage* getInstance();
    // Destroys the instance; harmless when there is none.
    static void deleteInstance();
    // True while the instance exists (shut-down asks this instead of building one).
    static bool hasInstance() { return mCurrInstance != nullptr; }

    bool isMusicOn() const;
    bool isSoundOn() const;
    // Stores and saves the music switch; switching off stops the music. Switching on starts nothing.
    void setMusicOn(bool on);
    // Stores and saves the sound switch.
    void setSoundOn(bool on);

    // Starts `id` as looping music at full volume, unless the music switch is off or `id` is already
    // the track playing (it then keeps playing without restarting).
    void playMusic(GAME_RES_SOUND_ID id);
    // Stops the music; its data stays loaded.
    void stopMusic();
    // Plays the effect `id` once, unless the sound switch is off.
    void playSound(GAME_RES_SOUND_ID id);

    // Volumes 0..1, straight to the audio engine.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

  private:
    GameSoundManage();
    // Full path of the sound `id` through the search paths; its plain path when no file is found, so
    // that the audio engine reports the missing file by name; "" for an unknown id.
    static std::string fullPathOf(GAME_RES_SOUND_ID id);
    // Looks every effect up once in the audio engine in use, so a play finds no file and builds no path.
    void preloadEffects(vh::AudioEngine* audio);

    bool musicOn = true;
    bool soundOn = true;
    int lastMusicId = 0;              // GAME_RES_SOUND_ID of the music last started
    unsigned long effectsEngine = 0;  // serial of the audio engine the handles belong to
    int effectHandles[GameSoundMapping::GAME_SOUND_ID_COUNT] = {};  // by id; 0 for the music ids

    static GameSoundManage* mCurrInstance;  // owning
};
