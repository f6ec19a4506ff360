#pragma once

#include <cstdint>

#include "sound/SoundFilter.h"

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
