#pragma once

#include "sound/SoundWave.h"

// The two background-music loops, composed in code. Both are looping buffers: notes that ring
// past the last bar wrap to the first, so the files repeat without a gap or a click.
class SoundMusic {
  public:
    // Title and research-hub music: a calm melody over I-vi-IV-V chords, 90 bpm, 12 bars (32 s).
    static SoundWave titleTheme();

    // Battle music: four-on-the-floor drums, eighth-note bass and arpeggios in A minor,
    // 128 bpm, 16 bars (30 s).
    static SoundWave battleTheme();
};
