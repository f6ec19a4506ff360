#pragma once

#include <cstdint>

#include "vh/base/Types.h"
#include "vh/render/BlendMode.h"

namespace vh {

// Blends a run of texels over a run of target pixels, both 0xAARRGGBB: the inner loop of the software
// renderer. Each texel is first tinted (every channel, alpha included, times the tint's, rounded to
// 0..255), then blended by its tinted alpha as `BlendMode` says, with every product rounded to the nearest
// 0..255: an alpha blend keeps target * (255 - alpha) / 255 and stores alpha + targetAlpha * (255 - alpha)
// / 255; an additive one adds and saturates, keeping the target's alpha. A transparent texel leaves its
// pixel as it was; an opaque untinted one under an alpha blend replaces it.
// With SSE2 four pixels are blended at once in 16-bit lanes; without it (the web build) the same
// integer arithmetic runs pixel by pixel, in a loop the compiler may vectorise itself. Both give the
// same bits.
class SpanBlender {
  public:
    // Blends `texels[0 .. count)` over `out[0 .. count)` (the two runs do not overlap).
    static void blend(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint, BlendMode blend);
    // The same, pixel by pixel whatever the processor: what `blend` does without SSE2.
    static void blendPixelByPixel(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint,
                                  BlendMode blend);
};

}  // namespace vh
