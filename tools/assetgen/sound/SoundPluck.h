#pragma once

#include <cstdint>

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
