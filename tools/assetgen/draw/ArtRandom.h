#pragma once

#include <cstdint>

// A small seeded generator for scattering details (grass tufts, stones, sparks) in art. The
// same seed gives the same picture on every run and machine.
class ArtRandom {
  public:
    // Starts from seed; 0 is replaced by a fixed non-zero value.
    explicit ArtRandom(uint32_t seed);
    // Uniform in [0, 1).
    double unit();
    // Uniform in [low, high).
    double range(double low, double high);

  private:
    uint32_t state;
};
