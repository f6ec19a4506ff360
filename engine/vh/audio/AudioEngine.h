#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace vh {

// Background music and sound effects. Paths go through FileUtils (a full path is used as is); music and
// effect data are loaded once and cached by full path; a file that is missing or cannot be decoded (a
// WAV cut short included) is remembered too, so it costs one warning naming it and one read for the
// whole run, however often it is played. With an audio
// device the sound goes through SDL_mixer; without one (no device, SDL_AUDIODRIVER=dummy, or after
// `useSilentBackend`) nothing is heard but the engine keeps the same state — which track plays, paused or
// not, the volumes — so game logic behaves the same. A silent track that does not loop counts as playing
// until it is stopped. Pitch is not supported: every effect plays at its own pitch. Main thread only.
class AudioEngine {
  public:
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The one engine (created on first use, opening the audio device unless silent).
    static AudioEngine* getInstance();
    // True while an engine exists (asking `getInstance` would make one).
    static bool hasInstance() { return s_instance != nullptr; }
    // Stops everything, frees all sound data and closes the device; the next getInstance starts afresh.
    static void end();
    // true: the current and every later engine play silently (headless runs); false: later engines try
    // the audio device again.
    static void useSilentBackend(bool silent = true);
    // True when this engine has no device.
    bool isSilent() const { return _silent; }

    // Loads the track so the first play does not stall.
    void preloadBackgroundMusic(const std::string& path);
    // Starts the track from its beginning (replacing any other), forever when `loop`; a missing or
    // unreadable file logs one line and leaves no music playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; `releaseData` also frees the track's data.
    void stopBackgroundMusic(bool releaseData = false);
    // Pauses the playing music; resume continues where it stopped. No effect when nothing plays.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track is started, not paused, and (with a device) not run out.
    bool isBackgroundMusicPlaying() const;
    // Path of the last started track as given ("" when none or after a stop).
    const std::string& getBackgroundMusicPath() const { return _musicPath; }
    // 0..1 (clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // Loads the effect so the first play does not stall.
    void preloadEffect(const std::string& path);
    // Plays the effect (forever when `loop`) with `pan` -1 (left) .. 1 (right) and `gain` 0..1 on top of
    // the effects volume; `pitch` is ignored. Returns the sound's id (> 0), or 0 when it cannot play.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    // The effect `path` looked up (and, with a device, loaded) once: a handle (> 0) for
    // `playPreloadedEffect`, which then plays it without looking the file up again. A missing file logs
    // once here and its handle plays nothing. Handles belong to this engine (see getSerial).
    int preloadEffectHandle(const std::string& path);
    // Plays the effect of `handle` exactly as playEffect(path) would; 0 for an unknown handle.
    unsigned int playPreloadedEffect(int handle, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                     float gain = 1.0f);
    // Different for every engine made in this process: handles of another engine mean nothing here.
    unsigned long getSerial() const { return _serial; }
    // Path of the last effect started, as given ("" when none has started); silent engines count too.
    const std::string& getLastEffectPath() const { return _lastEffectPath; }
    // Stops the sound `id` if it still plays.
    void stopEffect(unsigned int id);
    // 0..1 (clamped); applies to effects already playing too.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

  private:
    enum class MusicState { STOPPED, PLAYING, PAUSED };

    AudioEngine();
    ~AudioEngine();
    friend struct std::default_delete<AudioEngine>;

    bool openDevice();
    void closeDevice();
    // Full path of `path`, or "" (logged once per path) when there is no such file.
    std::string resolve(const std::string& path);
    _Mix_Music* loadMusic(const std::string& fullPath);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    void applyChannelVolume(int channel);
    unsigned int startEffect(const std::string& path, const std::string& fullPath, bool loop, float pan,
                             float gain);

    struct PreloadedEffect {
        std::string path;      // as given
        std::string fullPath;  // "" when there is no such file
    };

    static std::unique_ptr<AudioEngine> s_instance;
    static bool s_silentRequested;
    static unsigned long s_engineCount;

    unsigned long _serial = 0;
    std::vector<PreloadedEffect> _preloaded;  // handle h is _preloaded[h - 1]

    bool _silent = true;
    MusicState _musicState = MusicState::STOPPED;
    std::string _musicPath;
    std::string _musicFullPath;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned int _lastEffectId = 0;
    std::string _lastEffectPath;
    std::unordered_map<std::string, _Mix_Music*> _music;  // owning, by full path
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // owning, by full path
    std::vector<unsigned int> _channelIds;                // id of the sound last started on each channel
    std::vector<float> _channelGains;                     // gain of that sound, 0..1
    std::set<std::string> _reportedMissing;               // paths already logged as missing
    // Full paths that failed to decode as music / as an effect: not read again, not logged again.
    std::set<std::string> _unreadableMusic;
    std::set<std::string> _unreadableEffects;
};

}  // namespace vh
