#pragma once

// Waveforms of a synthesised tone.
enum class SoundShape { Sine, Triangle, Square, Saw };
