/*
 * Compares SpanBlender with a plain reference that works out one pixel at a time, one channel at a
 * time. The main test fills texels and targets from a seeded generator, runs both the vectorised
 * and the pixel by pixel way over them, and checks the run as well as the pixels around it. The
 * reference needs the target as it was before the blend, so a copy is taken first. A second test
 * gives a few results as literal numbers, which do not depend on the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vh/render/SpanBlender.h"

namespace vh {
namespace {

// Packs alpha into the top byte and blue into the lowest. Each value must be at most 255, or it
// would spill into the channel above.
uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t byteOf(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// x / 255 rounded to the nearest whole number.
uint32_t rounded255(uint32_t x) {
    // Adds one half before the division, all doubled to stay in whole numbers: 127 gives 509 / 510
    // = 0 and 128 gives 511 / 510 = 1. As 255 is odd, there are no ties.
    return (2 * x + 255) / 510;
}

// The blend as arithmetic on one pixel, channel by channel.
uint32_t expectedPixel(uint32_t target, uint32_t texel, const Color4B& tint, BlendMode blend) {
    const uint32_t tints[4] = {tint.b, tint.g, tint.r, tint.a};  // by byte, lowest first
    uint32_t source[4];
    for (int c = 0; c < 4; ++c) {
        // The tint is applied and rounded before the blend; rounding once at the end instead could
        // differ by one.
        source[c] = rounded255(byteOf(texel, 8 * c) * tints[c]);
    }
    const uint32_t alpha = source[3];
    uint32_t result = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t below = byteOf(target, 8 * c);
        // Adding can pass 255 and is clamped, or the carry would run into the next channel. The
        // alpha blend needs no clamp: its weights add up to 255, and both products are summed
        // before the one rounding.
        const uint32_t value = blend == BlendMode::ADDITIVE
                                   ? std::min(255u, below + rounded255(source[c] * alpha))
                                   : rounded255(source[c] * alpha + below * (255 - alpha));
        result |= value << (8 * c);
    }
    const uint32_t belowAlpha = byteOf(target, 24);
    // Additive blending leaves the target's alpha alone. Otherwise the source covers part of what
    // is below: 128 over 255 gives 128 + 127 = 255, so an opaque target stays opaque.
    const uint32_t newAlpha =
        blend == BlendMode::ADDITIVE ? belowAlpha : alpha + rounded255(belowAlpha * (255 - alpha));
    return result | (newAlpha << 24);
}

// A repeatable spread of bytes.
class Bytes {
  public:
    explicit Bytes(uint32_t seed) : _state(seed) {}
    uint32_t next() {
        // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same sequence on
        // each run. The top byte is handed out because the low bits of such a generator repeat
        // after short cycles.
        _state = _state * 1664525u + 1013904223u;
        return _state >> 24;
    }

  private:
    uint32_t _state;
};

enum class Alphas { TRANSPARENT, OPAQUE, MIXED, EDGES };

uint32_t alphaFor(Alphas alphas, int i, Bytes& bytes) {
    switch (alphas) {
        case Alphas::TRANSPARENT:
            return 0;
        case Alphas::OPAQUE:
            return 255;
        case Alphas::MIXED:
            return bytes.next();
        case Alphas::EDGES: {
            // Alphas next to the limits and the middle, in two groups of four that each mix clear
            // or nearly clear with opaque or nearly opaque, so a shortcut for uniform groups must
            // not be taken wrongly.
            const uint32_t edges[] = {0, 255, 1, 254, 128, 255, 0, 127};
            return edges[i % 8];
        }
    }
    return 0;
}

using BlendRun = void (*)(uint32_t*, const uint32_t*, int, const Color4B&, BlendMode);

// Runs of every length around the four-pixel vectors, at an address off the vector alignment, with
// transparent, opaque, mixed and edge alphas, tinted and not, in both blends, vectorised and pixel by
// pixel: each pixel is the blend's arithmetic, and the pixels past the run stay as they were.
TEST(SpanBlenderTest, EveryPixelOfARunIsTheBlendOfItsTexelOverItsTarget) {
    const struct {
        const char* name;
        BlendRun run;
    } paths[] = {{"blend", &SpanBlender::blend}, {"blendPixelByPixel", &SpanBlender::blendPixelByPixel}};
    // Unchanged, changed in all channels, made invisible by a tint alpha of 0, and blackened with
    // alpha kept.
    const Color4B tints[] = {Color4B::WHITE, Color4B(200, 100, 255, 160), Color4B(255, 255, 255, 0),
                             Color4B(0, 0, 0, 255)};
    // Covers an empty run, runs shorter than one vector, whole vectors, and whole vectors with one
    // to three pixels left over, such as 259 = 64 * 4 + 3.
    const int lengths[] = {0, 1, 3, 4, 5, 7, 8, 17, 64, 259};
    const int offsets[] = {0, 1, 3};
    const uint32_t untouched = 0x5a5a5a5au;
    for (const auto& path : paths) {
        // Counts again from zero for each path, so both paths get the same seeds and therefore the
        // same pixels.
        int cases = 0;
        for (const BlendMode blend : {BlendMode::ALPHA, BlendMode::ADDITIVE}) {
            for (const Alphas alphas : {Alphas::TRANSPARENT, Alphas::OPAQUE, Alphas::MIXED, Alphas::EDGES}) {
                for (const Color4B& tint : tints) {
                    for (const int length : lengths) {
                        for (const int offset : offsets) {
                            Bytes bytes(static_cast<uint32_t>(++cases));
                            std::vector<uint32_t> texels(static_cast<size_t>(length + offset));
                            // One pixel more than the run needs, as a guard behind it; the pixels
                            // before the offset guard the front.
                            std::vector<uint32_t> target(static_cast<size_t>(length + offset + 1), untouched);
                            for (int i = 0; i < length; ++i) {
                                texels[offset + i] = argb(alphaFor(alphas, i, bytes), bytes.next(),
                                                          bytes.next(), bytes.next());
                                target[offset + i] =
                                    argb(bytes.next(), bytes.next(), bytes.next(), bytes.next());
                            }
                            // The blend writes over its target, while the expected value depends
                            // on the old pixel.
                            const std::vector<uint32_t> before = target;
                            path.run(target.data() + offset, texels.data() + offset, length, tint, blend);
                            for (int i = 0; i < offset; ++i) {
                                EXPECT_EQ(target[i], untouched);
                            }
                            // With length 0 this is the pixel at the start of the run, so it also
                            // shows that an empty run writes nothing.
                            EXPECT_EQ(target[offset + length], untouched)
                                << "the pixel after a run of " << length;
                            for (int i = 0; i < length; ++i) {
                                const uint32_t texel = texels[offset + i];
                                EXPECT_EQ(target[offset + i],
                                          expectedPixel(before[offset + i], texel, tint, blend))
                                    << "pixel " << i << " of " << length << ", texel " << std::hex << texel
                                    << " over " << before[offset + i] << std::dec << ", tint " << int(tint.r)
                                    << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                                    << (blend == BlendMode::ADDITIVE ? ", additive" : ", alpha") << " by "
                                    << path.name;
                            }
                        }
                    }
                }
            }
        }
    }
}

// What the run's arithmetic means on a few pixels one can check by eye.
TEST(SpanBlenderTest, TransparentTexelsKeepThePixelAndOpaqueOnesReplaceIt) {
    // Half-clear red over blue 200: red is 128 and blue 200 * 127 / 255, rounded to 100. In the
    // additive case each channel gains 128: 128 and 250 both stop at 255, 0 becomes 128, and alpha
    // stays 77.
    const struct {
        uint32_t target, texel;
        Color4B tint;
        BlendMode blend;
        uint32_t expected;
    } cases[] = {
        {argb(255, 10, 20, 30), argb(0, 200, 200, 200), Color4B::WHITE, BlendMode::ALPHA,
         argb(255, 10, 20, 30)},
        {argb(40, 10, 20, 30), argb(255, 200, 100, 0), Color4B::WHITE, BlendMode::ALPHA,
         argb(255, 200, 100, 0)},
        {argb(0, 0, 0, 0), argb(255, 200, 100, 0), Color4B(255, 255, 255, 0), BlendMode::ALPHA,
         argb(0, 0, 0, 0)},
        {argb(255, 0, 0, 200), argb(128, 255, 0, 0), Color4B::WHITE, BlendMode::ALPHA,
         argb(255, 128, 0, 100)},
        {argb(255, 0, 0, 0), argb(255, 255, 255, 255), Color4B(255, 128, 255, 255), BlendMode::ALPHA,
         argb(255, 255, 128, 255)},
        {argb(77, 128, 250, 0), argb(128, 255, 255, 255), Color4B::WHITE, BlendMode::ADDITIVE,
         argb(77, 255, 255, 128)},
    };
    for (const auto& c : cases) {
        // A copy, because the blend writes in place and the table is const; the old value is still
        // needed for the message.
        uint32_t pixel = c.target;
        SpanBlender::blend(&pixel, &c.texel, 1, c.tint, c.blend);
        EXPECT_EQ(pixel, c.expected) << std::hex << c.texel << " over " << c.target;
    }
}

}  // namespace
}  // namespace vh
