#include "vh/render/SpanBlender.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

namespace vh {

namespace {

// round(v / 255) for v in 0 .. 255 * 255, without a division (exact over that range).
inline uint32_t div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

inline uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// Tints `texel` by (r, g, b, a), each 0..255.
inline uint32_t tinted(uint32_t texel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (div255(channel(texel, 24) * a) << 24) | (div255(channel(texel, 16) * r) << 16) |
           (div255(channel(texel, 8) * g) << 8) | div255(channel(texel, 0) * b);
}

// Blends the (already tinted) `source` over `target`. No branch on the alpha: alpha 0 keeps the target
// and 255 takes the source exactly, so the loop needs no test.
template <BlendMode BLEND>
inline uint32_t blendOver(uint32_t target, uint32_t source) {
    const uint32_t a = channel(source, 24);
    const uint32_t da = channel(target, 24);
    uint32_t result = 0;
    if (BLEND == BlendMode::ADDITIVE) {
        result = da << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            result |= std::min(255u, channel(target, shift) + div255(channel(source, shift) * a)) << shift;
        }
        return result;
    }
    const uint32_t keep = 255 - a;
    result = (a + div255(da * keep)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        result |= div255(channel(source, shift) * a + channel(target, shift) * keep) << shift;
    }
    return result;
}

template <BlendMode BLEND, bool TINTED>
void blendPortably(uint32_t* __restrict out, const uint32_t* __restrict texels, int count,
                   const Color4B& tint) {
    for (int i = 0; i < count; ++i) {
        const uint32_t source = TINTED ? tinted(texels[i], tint.r, tint.g, tint.b, tint.a) : texels[i];
        out[i] = blendOver<BLEND>(out[i], source);
    }
}

#if defined(__SSE2__)

// round(v / 255) in each 16-bit lane, v in 0 .. 255 * 255 (the sums stay below 65536).
inline __m128i div255x8(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two pixels in 16-bit lanes (B G R A B G R A, little-endian ARGB) blended: `source` over `target`.
template <BlendMode BLEND>
inline __m128i blendLanes(__m128i target, __m128i source) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    if (BLEND == BlendMode::ADDITIVE) {
        // Alpha's lane adds nothing; the saturating add comes after packing to bytes.
        return div255x8(_mm_mullo_epi16(_mm_andnot_si128(alphaLanes, source), alpha));
    }
    // In alpha's lane 255 * a + da * keep rounds to a + da * keep / 255, which is what alpha stores.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i colour = _mm_or_si128(source, alphaLanes);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(colour, alpha), _mm_mullo_epi16(target, keep)));
}

template <BlendMode BLEND, bool TINTED>
void blendVectors(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i tintLanes = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i alpha = _mm_and_si128(source, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) {
            continue;  // four transparent texels: most of a sprite's surroundings
        }
        if (!TINTED && BLEND == BlendMode::ALPHA &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), source);  // four opaque ones
            continue;
        }
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i low = _mm_unpacklo_epi8(source, zero);
        __m128i high = _mm_unpackhi_epi8(source, zero);
        if (TINTED) {
            low = div255x8(_mm_mullo_epi16(low, tintLanes));
            high = div255x8(_mm_mullo_epi16(high, tintLanes));
        }
        const __m128i blendedLow = blendLanes<BLEND>(_mm_unpacklo_epi8(target, zero), low);
        const __m128i blendedHigh = blendLanes<BLEND>(_mm_unpackhi_epi8(target, zero), high);
        __m128i result = _mm_packus_epi16(blendedLow, blendedHigh);
        if (BLEND == BlendMode::ADDITIVE) {
            result = _mm_adds_epu8(target, result);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
    blendPortably<BLEND, TINTED>(out + i, texels + i, count - i, tint);
}

#endif

// The run through the vectors when `VECTORS` and the processor has them, else pixel by pixel.
template <BlendMode BLEND, bool TINTED, bool VECTORS>
void blendAs(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint) {
#if defined(__SSE2__)
    if (VECTORS) {
        blendVectors<BLEND, TINTED>(out, texels, count, tint);
        return;
    }
#endif
    blendPortably<BLEND, TINTED>(out, texels, count, tint);
}

template <bool VECTORS>
void blendAs(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint, BlendMode blend) {
    // An untinted texel needs no multiplication: x * 255 / 255 is x.
    const bool tinted = tint != Color4B::WHITE;
    switch (blend) {
        case BlendMode::ALPHA:
            tinted ? blendAs<BlendMode::ALPHA, true, VECTORS>(out, texels, count, tint)
                   : blendAs<BlendMode::ALPHA, false, VECTORS>(out, texels, count, tint);
            return;
        case BlendMode::ADDITIVE:
            tinted ? blendAs<BlendMode::ADDITIVE, true, VECTORS>(out, texels, count, tint)
                   : blendAs<BlendMode::ADDITIVE, false, VECTORS>(out, texels, count, tint);
            return;
    }
}

}  // namespace

void SpanBlender::blend(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint,
                        BlendMode blend) {
    blendAs<true>(out, texels, count, tint, blend);
}

void SpanBlender::blendPixelByPixel(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint,
                                    BlendMode blend) {
    blendAs<false>(out, texels, count, tint, blend);
}

}  // namespace vh
