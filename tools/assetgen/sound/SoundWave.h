#pragma once

#include <vector>

#include "sound/SoundNoiseBurst.h"
#include "sound/SoundPluck.h"
#include "sound/SoundTone.h"

// A mono sample buffer that sounds are drawn into, like a canvas. A looping buffer wraps
// whatever rings past its end around to its start, so the file loops without a seam.
class SoundWave {
  public:
    // A silent buffer of the given length; sampleRate in Hz.
    SoundWave(int sampleRate, double seconds, bool loop = false);

    int getSampleRate() const { return rate; }
    const std::vector<float>& getSamples() const { return samples; }
    // Length in seconds.
    double getSeconds() const;

    // Mixes a tone, a noise burst or a plucked string into the buffer.
    void addTone(const SoundTone& tone);
    void addNoise(const SoundNoiseBurst& burst);
    void addPluck(const SoundPluck& pluck);

    // Mixes another buffer in at start seconds, scaled by gain.
    void mix(const SoundWave& other, double start, double gain);

    // Adds repeats fading echoes, delay seconds apart, each feedback times the previous one.
    void addEcho(double delay, double feedback, int repeats);

    // Rounds off peaks with tanh (drive > 0), then scales so the loudest sample is peak (0..1).
    void finish(double drive, double peak);

  private:
    void scalePeakTo(double peak);
    long toIndex(double seconds) const;
    void addSample(long index, double value);

    int rate;
    bool loop;
    std::vector<float> samples;
};
