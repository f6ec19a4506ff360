#pragma once

#include <cstdint>
#include <vector>

// Waveforms of a synthesised tone.
enum class SoundShape { Sine, Triangle, Square, Saw };

// Filters applied to a noise burst.
enum class SoundFilter { LowPass, BandPass, HighPass };

// A note whose pitch glides exponentially from freq to freqEnd over its length. The level rises
// linearly over attack, falls exponentially with the time constant decay (0 holds it) and fades
// linearly to silence over the last release seconds. Times in seconds, frequencies in Hz.
struct SoundTone {
    double start = 0.0;
    double length = 0.1;
    double freq = 440.0;
    double freqEnd = 0.0;  // 0 keeps freq
    SoundShape shape = SoundShape::Sine;
    double gain = 0.5;
    double attack = 0.005;
    double decay = 0.0;
    double release = 0.02;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};

// Seeded noise through a resonant filter whose cutoff glides from cutoff to cutoffEnd, with the
// same envelope as a tone. Crackles are sharp random clicks on top (fire, debris).
struct SoundNoiseBurst {
    double start = 0.0;
    double length = 0.1;
    double gain = 0.5;
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.02;
    SoundFilter filter = SoundFilter::LowPass;
    double cutoff = 2000.0;
    double cutoffEnd = 0.0;  // 0 keeps cutoff
    double resonance = 0.7;  // filter Q
    double cracklesPerSecond = 0.0;
    double crackleGain = 0.0;
    uint32_t seed = 1;
};

// A plucked string (Karplus-Strong): a noise-filled delay line that rings at freq and dulls
// as it decays. brightness 0..1: higher keeps the overtones longer.
struct SoundPluck {
    double start = 0.0;
    double length = 0.5;
    double freq = 220.0;
    double gain = 0.5;
    double brightness = 0.5;
    uint32_t seed = 1;
};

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
