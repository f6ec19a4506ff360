/*
 * Turns a 32-bit xorshift state into doubles; each draw advances it, so the order of calls fixes
 * the results.
 */
#include "draw/ArtRandom.h"

ArtRandom::ArtRandom(uint32_t seed) : state(seed != 0 ? seed : 0x9e3779b9u) {}

double ArtRandom::unit() {
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state >> 8) * (1.0 / 16777216.0);
}

double ArtRandom::range(double low, double high) {
    return low + (high - low) * unit();
}
