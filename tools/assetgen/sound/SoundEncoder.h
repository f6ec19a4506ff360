#pragma once

#include <string>
#include <vector>

#include "sound/SoundWave.h"

// Turns a synthesised mono buffer into the bytes of a sound file. Every format is written
// deterministically: the same buffer gives the same bytes on every run.
class SoundEncoder {
  public:
    using Bytes = std::string;

    // 16-bit PCM RIFF WAVE.
    static Bytes encodeWav(const SoundWave& wave);

    // Ogg Vorbis at VBR quality -0.1..1 with a fixed stream serial number; empty on failure.
    static Bytes encodeOgg(const SoundWave& wave, float quality);

    // MPEG layer III at a constant bit rate in kbit/s, without a VBR info frame; empty on failure.
    static Bytes encodeMp3(const SoundWave& wave, int kbps);

    // Picks the format from the extension of path (".wav", ".ogg", ".mp3"); empty for others.
    static Bytes encodeForPath(const SoundWave& wave, const std::string& path);

    // The buffer as 16-bit samples, rounded and clipped.
    static std::vector<short> toPcm16(const SoundWave& wave);
};
