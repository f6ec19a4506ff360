#include "vh/platform/Random.h"

#include <cstdint>
#include <random>

namespace vh {

namespace {
// std::mt19937 is specified bit for bit, so a seed gives the same sequence everywhere.
std::mt19937& generator() {
    static std::mt19937 engine(5489u);
    return engine;
}
}  // namespace

float random01() {
    // 24 random bits fill a float mantissa exactly, so the result is always below 1.
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

unsigned int randomBelow(unsigned int n) {
    if (n == 0) {
        return 0;
    }
    // Draws from the top partial block of 2^32 / n values are redrawn so every result is equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    std::uint32_t draw = generator()();
    while (draw >= limit) {
        draw = generator()();
    }
    return draw % n;
}

void seedRandom(unsigned int seed) {
    generator().seed(seed);
}

}  // namespace vh
