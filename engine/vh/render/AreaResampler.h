#pragma once

#include <cstdint>
#include <vector>

namespace vh {

// Resamples 32-bit pixels (alpha in the fourth byte, the three colour bytes in any order) to another
// size. Each target pixel is the average of the source area it covers, weighted by coverage and by
// alpha, so a shrunk picture keeps its colours at transparent edges instead of darkening them. Works
// one target row at a time: besides the result it holds two rows of floats.
class AreaResampler {
  public:
    // `src` is srcW x srcH pixels with rows `srcPitch` bytes apart; `dst` becomes dstW x dstH packed
    // pixels. All sizes must be positive.
    static void resample(const uint8_t* src, int srcW, int srcH, int srcPitch, int dstW, int dstH,
                         std::vector<uint8_t>& dst);
};

}  // namespace vh
