#pragma once

// Filters applied to a noise burst.
enum class SoundFilter { LowPass, BandPass, HighPass };
