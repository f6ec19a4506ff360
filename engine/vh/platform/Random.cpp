#include "vh/platform/Random.h"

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

void seedRandom(unsigned int seed) {
    generator().seed(seed);
}

}  // namespace vh
