/*
 * Synthesises tones, filtered noise and plucked strings into one float buffer, then levels it.
 * Each add method turns seconds into sample indices, computes source times envelope for each
 * sample and hands the result to addSample, which adds it to what is already there, so sounds
 * overlap freely. Only addSample decides what happens at the buffer's edges. addEcho repeats what
 * the buffer holds when it is called, so sounds added later get no echo. finish rescales the whole
 * buffer and therefore belongs last.
 */
#include "sound/SoundWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/SoundNoise.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPluckAttack = 0.003;  // s; softens the click of the noise burst that starts a string

// Level 0..1 at time t (s) into a note of the given length.
double envelopeAt(double t, double length, double attack, double decay, double release) {
    // An attack of 0 starts at full level and avoids dividing by zero.
    double level = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0.0) {
        level *= std::exp(-t / decay);
    }
    const double left = length - t;
    // The fade multiplies the level so far, so attack and release may overlap in a short note.
    // With length 0.1 and release 0.02, t = 0.09 leaves 0.01 s and halves the level.
    if (release > 0.0 && left < release) {
        level *= std::max(0.0, left / release);
    }
    return level;
}

// Band-limiting correction at a waveform step; phase and step in cycles (0..1).
double polyBlep(double phase, double step) {
    // Just after the wrap the correction climbs from -1 to 0; just before it, from 0 to 1.
    // Subtracted from a saw, it makes both sides of the jump meet at 0 instead of leaping from 1
    // to -1, which would cause aliasing.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double oscillator(SoundShape shape, double phase, double step) {
    switch (shape) {
        case SoundShape::Sine:
            return std::sin(kTwoPi * phase);
        case SoundShape::Triangle:
            // Runs from -1 at phase 0 to 1 at 0.5 and back, so a note begins at the trough; an
            // attack above 0 lets it start from silence.
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case SoundShape::Square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            value += polyBlep(phase, step);
            // The half-cycle shift moves the falling edge at 0.5 to the wrap point; that edge goes
            // the other way, hence the minus.
            value -= polyBlep(std::fmod(phase + 0.5, 1.0), step);
            return value * 0.7;
        }
        case SoundShape::Saw:
            return (2.0 * phase - 1.0 - polyBlep(phase, step)) * 0.7;
    }
    return 0.0;
}

// Zero-delay-feedback state-variable filter: stays stable while its cutoff glides.
class Filter {
  public:
    Filter(SoundFilter mode, double resonance) : mode(mode), damping(1.0 / std::max(0.1, resonance)) {}

    double process(double input, double cutoff, int rate) {
        // tan grows without bound towards half the sample rate, so the cutoff is capped below it:
        // 19845 Hz at a rate of 44100.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
        const double a1 = 1.0 / (1.0 + g * (g + damping));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2;
        const double band = a1 * ic1 + a2 * v3;
        const double low = ic2 + a2 * ic1 + a3 * v3;
        // ic1 and ic2 carry the filter's memory to the next sample, so each burst needs its own
        // Filter and its samples must come in order.
        ic1 = 2.0 * band - ic1;
        ic2 = 2.0 * low - ic2;
        switch (mode) {
            case SoundFilter::LowPass:
                return low;
            case SoundFilter::BandPass:
                return band;
            case SoundFilter::HighPass:
                return input - damping * band - low;
        }
        return low;
    }

  private:
    SoundFilter mode;
    double damping;
    double ic1 = 0.0;
    double ic2 = 0.0;
};

double glide(double from, double to, double fraction) {
    // Also keeps a zero or negative ratio out of pow. From 440 to 880, the halfway point is about
    // 622 Hz, equal steps in pitch rather than in Hz.
    if (to <= 0.0) {
        return from;
    }
    return from * std::pow(to / from, fraction);
}

}  // namespace

// Holds at least one sample, so the modulo in addSample never divides by zero.
SoundWave::SoundWave(int sampleRate, double seconds, bool loop)
    : rate(sampleRate), loop(loop), samples(static_cast<size_t>(std::max(1.0, seconds * sampleRate)), 0.0f) {}

double SoundWave::getSeconds() const {
    return static_cast<double>(samples.size()) / rate;
}

long SoundWave::toIndex(double seconds) const {
    return std::lround(seconds * rate);
}

void SoundWave::addSample(long index, double value) {
    const long size = static_cast<long>(samples.size());
    if (loop) {
        // % keeps the sign in C++, so a negative index needs the second step: with size 100, -3
        // stays -3, then becomes 97.
        index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<size_t>(index)] += static_cast<float>(value);
}

void SoundWave::addTone(const SoundTone& tone) {
    const long first = toIndex(tone.start);
    const long count = toIndex(tone.length);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double freq = glide(tone.freq, tone.freqEnd, t / tone.length);
        if (tone.vibratoHz > 0.0) {
            freq *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        }
        const double step = freq / rate;
        const double level = envelopeAt(t, tone.length, tone.attack, tone.decay, tone.release);
        addSample(first + i, tone.gain * level * oscillator(tone.shape, phase, step));
        // Phase is accumulated rather than computed from t, so the wave stays continuous while
        // glide and vibrato change the frequency.
        phase = std::fmod(phase + step, 1.0);
    }
}

void SoundWave::addNoise(const SoundNoiseBurst& burst) {
    const long first = toIndex(burst.start);
    const long count = toIndex(burst.length);
    SoundNoise noise(burst.seed);
    Filter filter(burst.filter, burst.resonance);
    const double crackleChance = burst.cracklesPerSecond / rate;
    const double crackleFall = std::exp(-1.0 / (0.0015 * rate));  // clicks ring for ~1.5 ms
    double crackle = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double cutoff = glide(burst.cutoff, burst.cutoffEnd, t / burst.length);
        double value = filter.process(noise.next(), cutoff, rate);
        // This draw happens only when crackles are on, so switching them on shifts the noise
        // sequence for the rest of the burst.
        if (crackleChance > 0.0 && noise.nextUnit() < crackleChance) {
            crackle = 0.4 + 0.6 * noise.nextUnit();
        }
        // Draws a value even while crackle is 0; skipping it would change the filtered noise that
        // follows.
        value += burst.crackleGain * crackle * noise.next();
        crackle *= crackleFall;
        const double level = envelopeAt(t, burst.length, burst.attack, burst.decay, burst.release);
        addSample(first + i, burst.gain * level * value);
    }
}

void SoundWave::addPluck(const SoundPluck& pluck) {
    const long first = toIndex(pluck.start);
    const long count = toIndex(pluck.length);
    // The delay line holds whole samples, so 44100 / 220 = 200.45 becomes 200. The minimum of 2
    // gives each cell a neighbour.
    const size_t period = static_cast<size_t>(std::max(2.0, rate / pluck.freq));
    std::vector<double> line(period);
    SoundNoise noise(pluck.seed);
    for (double& cell : line) {
        cell = noise.next();
    }
    // Mixing less of the neighbour keeps high overtones: brightness trades warmth for twang.
    const double blend = 0.5 - 0.45 * std::clamp(pluck.brightness, 0.0, 1.0);
    // Loss per trip round the line: 100 trips leave about 0.67. High notes make more trips per
    // second and so die away sooner.
    const double sustain = 0.996;
    size_t at = 0;
    for (long i = 0; i < count; ++i) {
        const size_t next = (at + 1) % period;
        const double out = line[at];
        line[at] = sustain * ((1.0 - blend) * line[at] + blend * line[next]);
        const double t = static_cast<double>(i) / rate;
        // Decay is 0 because the string fades by itself; the 0.03 s release stops a string that
        // still rings from being cut off with a click.
        addSample(first + i, pluck.gain * out * envelopeAt(t, pluck.length, kPluckAttack, 0.0, 0.03));
        at = next;
    }
}

// Copies sample for sample without resampling, so both buffers need the same rate for the pitch to
// hold.
void SoundWave::mix(const SoundWave& other, double start, double gain) {
    const long first = toIndex(start);
    const std::vector<float>& source = other.getSamples();
    for (size_t i = 0; i < source.size(); ++i) {
        addSample(first + static_cast<long>(i), gain * source[i]);
    }
}

void SoundWave::addEcho(double delay, double feedback, int repeats) {
    // Echoes read from this copy; reading the live buffer would echo the echoes too. With feedback
    // 0.5 and three repeats the levels are 0.5, 0.25 and 0.125.
    const std::vector<float> dry = samples;
    const long step = toIndex(delay);
    double level = 1.0;
    for (int k = 1; k <= repeats; ++k) {
        level *= feedback;
        for (size_t i = 0; i < dry.size(); ++i) {
            addSample(static_cast<long>(i) + step * k, level * dry[i]);
        }
    }
}

void SoundWave::finish(double drive, double peak) {
    // Normalising first makes drive act the same however loud the mix was.
    scalePeakTo(1.0);
    if (drive > 0.0) {
        for (float& s : samples) {
            s = static_cast<float>(std::tanh(drive * s));
        }
    }
    scalePeakTo(peak);
}

void SoundWave::scalePeakTo(double peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer stays as it is, since there is no peak to divide by.
    if (loudest > 0.0f) {
        const float scale = static_cast<float>(peak) / loudest;
        for (float& s : samples) {
            s *= scale;
        }
    }
}
