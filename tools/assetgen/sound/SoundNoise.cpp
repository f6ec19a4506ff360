#include "sound/SoundNoise.h"

SoundNoise::SoundNoise(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}

float SoundNoise::nextUnit() {
    // xorshift32: tiny, fast and portable; its quality is ample for audio noise.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

float SoundNoise::next() {
    return nextUnit() * 2.0f - 1.0f;
}
