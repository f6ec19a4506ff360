#pragma once

#include "sound/SoundShape.h"

// A note whose pitch glides exponentially from freq to freqEnd over its length. The level rises
// linearly over attack, falls exponentially with the time constant decay (0 holds it) and fades
// linearly to silence over the last release seconds. Times in seconds, frequencies in Hz.
struct SoundTone {
    double start = 0.0;
    double length = 0.1;
    double freq = 440.0;
    double freqEnd = 0.0;  // 0 keeps freq
    SoundShape shape = SoundShape::Sine;
    double gain = 0.5;
    double attack = 0.005;
    double decay = 0.0;
    double release = 0.02;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};
