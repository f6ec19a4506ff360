#pragma once

#include <cstdint>

// A seeded white-noise source for the sound synthesiser. The same seed gives the same
// sequence on every machine, which keeps the generated sound files byte-identical.
class SoundNoise {
  public:
    // Starts the sequence from a seed; a seed of 0 is replaced by a fixed non-zero one.
    explicit SoundNoise(uint32_t seed);

    // The next sample, uniform in [-1, 1).
    float next();

    // The next value, uniform in [0, 1).
    float nextUnit();

  private:
    uint32_t state;
};
