/*
 * Plays one music track and up to sixteen effects through SDL_mixer, or just keeps their state
 * when there is no device. A play call resolves the path, gets the data from a cache keyed by full
 * path, then starts it. `_silent` picks the mode: once the engine is built, SDL_mixer may be used
 * only while it is false, between a successful openDevice and closeDevice. `_channelIds` and
 * `_channelGains` tie effects to mixer channels and are empty without a device.
 */
#include "vh/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vh/audio/AlsaMessages.h"
#include "vh/audio/CutShortSound.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"

namespace vh {

namespace {

constexpr int kSampleRate = 44100;  // Hz
constexpr int kChannels = 2;        // stereo output
constexpr int kChunkSize = 1024;    // samples per mixing buffer
constexpr int kMixChannels = 16;    // effects that can sound at once

// Maps 0..1 to SDL_mixer's 0..128, rounded to nearest: 0.3 gives 38.4, so 38. Callers clamp first,
// as SDL_mixer takes a negative volume as a query and changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Decoders play an Ogg or MP3 file cut short as far as it goes (music streams do so for WAV too), so
// the file's structure is checked before it is handed to them.
bool fileIsCutShort(const std::string& fullPath) {
    return CutShortSound::isCutShort(FileUtils::getInstance()->getStringFromFile(fullPath));
}

}  // namespace

std::unique_ptr<AudioEngine> AudioEngine::s_instance;
bool AudioEngine::s_silentRequested = false;
unsigned long AudioEngine::s_engineCount = 0;

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) {
        s_instance.reset(new AudioEngine());
    }
    return s_instance.get();
}

// Handles, cached data and the lists of bad files go with the engine, so the next one looks files
// up and warns afresh. Pointers from an earlier getInstance dangle after this.
void AudioEngine::end() {
    s_instance.reset();
}

void AudioEngine::useSilentBackend(bool silent) {
    s_silentRequested = silent;
    // Closing the device keeps the music state, volumes and handles, so the running engine carries
    // on as a silent one.
    if (silent && s_instance && !s_instance->_silent) {
        s_instance->closeDevice();
    }
}

AudioEngine::AudioEngine() : _serial(++s_engineCount) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool dummyDriver = driver && std::strcmp(driver, "dummy") == 0;
    // The order matters: a silent request or the dummy driver short-circuits before openDevice, so
    // SDL audio is not started then.
    _silent = s_silentRequested || dummyDriver || !openDevice();
}

AudioEngine::~AudioEngine() {
    closeDevice();
}

bool AudioEngine::openDevice() {
    AlsaMessages::routeToLog();
    // A WAV file cut short is refused (and so reported) rather than played as far as it goes.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AUDIO: no audio device (%s); playing silently", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        log("AUDIO: no audio device (%s); playing silently", Mix_GetError());
        // Undone by hand, because `_silent` will be true and closeDevice then returns at once.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    _channelIds.assign(kMixChannels, 0);
    _channelGains.assign(kMixChannels, 1.0f);
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    return true;
}

void AudioEngine::closeDevice() {
    if (_silent) {
        return;
    }
    // Sound is halted before its data is freed, and the data is freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, music] : _music) {
        Mix_FreeMusic(music);
    }
    for (auto& [path, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    _music.clear();
    _chunks.clear();
    _channelIds.clear();
    _channelGains.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _silent = true;
}

std::string AudioEngine::resolve(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty() && _reportedMissing.insert(path).second) {
        logWarn("AUDIO: [%s] not found", path.c_str());
    }
    return fullPath;
}

// Asks the cache, then the failed set, and only then reads the file. The cache owns the result;
// after stopBackgroundMusic(true) frees it, the next play checks and loads the file again.
_Mix_Music* AudioEngine::loadMusic(const std::string& fullPath) {
    const auto cached = _music.find(fullPath);
    if (cached != _music.end()) {
        return cached->second;
    }
    if (_unreadableMusic.count(fullPath) != 0) {
        return nullptr;
    }
    if (fileIsCutShort(fullPath)) {
        _unreadableMusic.insert(fullPath);
        logWarn("AUDIO: [%s] cannot be read (the file is cut short)", fullPath.c_str());
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        _unreadableMusic.insert(fullPath);
        logWarn("AUDIO: [%s] cannot be read (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    _music[fullPath] = music;
    return music;
}

// Works like loadMusic, but a chunk stays cached until closeDevice. Failures have their own set,
// since a file that fails as an effect may still load as music.
Mix_Chunk* AudioEngine::loadChunk(const std::string& fullPath) {
    const auto cached = _chunks.find(fullPath);
    if (cached != _chunks.end()) {
        return cached->second;
    }
    if (_unreadableEffects.count(fullPath) != 0) {
        return nullptr;
    }
    if (fileIsCutShort(fullPath)) {
        _unreadableEffects.insert(fullPath);
        logWarn("AUDIO: [%s] cannot be read (the file is cut short)", fullPath.c_str());
        return nullptr;
    }
    // The stream is closed here: SDL_mixer leaks it when asked to close it after a failed decode.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) {
        SDL_RWclose(stream);
    }
    if (!chunk) {
        _unreadableEffects.insert(fullPath);
        logWarn("AUDIO: [%s] cannot be read (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks[fullPath] = chunk;
    return chunk;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty() && !_silent) {
        loadMusic(fullPath);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    stopBackgroundMusic();
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        return;
    }
    if (!_silent) {
        Mix_Music* music = loadMusic(fullPath);
        // Loop count -1 repeats without end, 1 plays once. On failure the state stays STOPPED, as
        // the stop above left it.
        if (!music || Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            return;
        }
        Mix_VolumeMusic(mixerVolume(_musicVolume));
    }
    _musicPath = path;
    _musicFullPath = fullPath;
    _musicState = MusicState::PLAYING;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!_silent) {
        Mix_HaltMusic();
        const auto cached = _music.find(_musicFullPath);
        if (releaseData && cached != _music.end()) {
            Mix_FreeMusic(cached->second);
            _music.erase(cached);
        }
    }
    _musicState = MusicState::STOPPED;
    _musicPath.clear();
    _musicFullPath.clear();
}

// A track that has run out does not count as playing, so it cannot end up PAUSED.
void AudioEngine::pauseBackgroundMusic() {
    if (!isBackgroundMusicPlaying()) {
        return;
    }
    if (!_silent) {
        Mix_PauseMusic();
    }
    _musicState = MusicState::PAUSED;
}

void AudioEngine::resumeBackgroundMusic() {
    if (_musicState != MusicState::PAUSED) {
        return;
    }
    if (!_silent) {
        Mix_ResumeMusic();
    }
    _musicState = MusicState::PLAYING;
}

// `_musicState` stays PLAYING when a track ends by itself, so the mixer is asked too. The mixer
// alone is not enough: Mix_PlayingMusic also reports a paused track as playing.
bool AudioEngine::isBackgroundMusicPlaying() const {
    return _musicState == MusicState::PLAYING && (_silent || Mix_PlayingMusic() != 0);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampUnit(volume);
    if (!_silent) {
        Mix_VolumeMusic(mixerVolume(_musicVolume));
    }
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty() && !_silent) {
        loadChunk(fullPath);
    }
}

// A missing file gets an entry too, so handles stay index plus one: the first call returns 1, for
// `_preloaded[0]`. Preloading a path twice gives two handles that share one cached chunk.
int AudioEngine::preloadEffectHandle(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty() && !_silent) {
        loadChunk(fullPath);
    }
    _preloaded.push_back({path, fullPath});
    return static_cast<int>(_preloaded.size());
}

unsigned int AudioEngine::playPreloadedEffect(int handle, bool loop, float /*pitch*/, float pan, float gain) {
    if (handle <= 0 || handle > static_cast<int>(_preloaded.size())) {
        return 0;
    }
    const PreloadedEffect& effect = _preloaded[static_cast<size_t>(handle) - 1];
    if (effect.fullPath.empty()) {
        return 0;  // logged when it was preloaded
    }
    return startEffect(effect.path, effect.fullPath, loop, pan, gain);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                     float gain) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        return 0;
    }
    return startEffect(path, fullPath, loop, pan, gain);
}

// Both play calls end here with a resolved path. Without a device the sound only gets an id and
// the file is not decoded. With one, the result is 0 when the data cannot be loaded or no channel
// is free.
unsigned int AudioEngine::startEffect(const std::string& path, const std::string& fullPath, bool loop,
                                      float pan, float gain) {
    _lastEffectPath = path;
    if (_silent) {
        return ++_lastEffectId;
    }
    Mix_Chunk* chunk = loadChunk(fullPath);
    const int channel = chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
    if (channel < 0 || channel >= static_cast<int>(_channelIds.size())) {
        return 0;
    }
    // Overwriting the id forgets the channel's former sound, so stopEffect with that old id cannot
    // halt the new one. Volume and panning come after the start because the channel is not known
    // earlier.
    _channelIds[channel] = ++_lastEffectId;
    _channelGains[channel] = clampUnit(gain);
    applyChannelVolume(channel);
    // Only the far side is turned down: 0 gives 255 and 255, 0.5 gives 127 left and 255 right.
    const float side = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - side));
    const auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + side));
    Mix_SetPanning(channel, left, right);
    return _lastEffectId;
}

void AudioEngine::stopEffect(unsigned int id) {
    if (_silent || id == 0) {
        return;
    }
    const auto found = std::find(_channelIds.begin(), _channelIds.end(), id);
    if (found != _channelIds.end()) {
        Mix_HaltChannel(static_cast<int>(found - _channelIds.begin()));
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampUnit(volume);
    for (int channel = 0; channel < static_cast<int>(_channelIds.size()); ++channel) {
        applyChannelVolume(channel);
    }
}

// Volume and gain multiply: 0.5 and 0.5 make 0.25, which is mixer volume 32. `channel` must be an
// index into `_channelGains`.
void AudioEngine::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(_effectsVolume * _channelGains[channel]));
}

}  // namespace vh
