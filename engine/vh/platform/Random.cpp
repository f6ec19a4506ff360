#include "vh/platform/Random.h"

#include <cstdint>
#include <random>

namespace vh {

namespace {
// std::mt19937 is specified bit for bit, so a seed gives the same sequence everywhere; the seed and the
// draws taken since name its state in a few bytes instead of its 624 words.
struct Source {
    std::mt19937 engine{5489u};
    unsigned long long draws = 0;
};

Source& source() {
    static Source state;
    return state;
}

std::uint32_t draw() {
    Source& s = source();
    ++s.draws;
    return s.engine();
}
}  // namespace

float random01() {
    // 24 random bits fill a float mantissa exactly, so the result is always below 1.
    return static_cast<float>(draw() >> 8) * (1.0f / 16777216.0f);
}

unsigned int randomBelow(unsigned int n) {
    if (n == 0) {
        return 0;
    }
    // Draws from the top partial block of 2^32 / n values are redrawn so every result is equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    std::uint32_t value = draw();
    while (value >= limit) {
        value = draw();
    }
    return value % n;
}

void seedRandom(unsigned int seed) {
    source().engine.seed(seed);
    source().draws = 0;
}

unsigned long long randomDrawCount() {
    return source().draws;
}

void skipRandom(unsigned long long draws) {
    source().engine.discard(draws);
    source().draws += draws;
}

}  // namespace vh
