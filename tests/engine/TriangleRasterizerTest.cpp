#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "vh/render/TriangleRasterizer.h"

namespace vh {
namespace {

constexpr uint32_t BLACK = 0xff000000u;

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A W x H target inside a buffer with a one-pixel guard border all round, so that a write outside the
// target shows up.
class Canvas {
  public:
    Canvas(int w, int h) : _w(w), _h(h), _pixels(static_cast<size_t>(w + 2) * (h + 2), GUARD) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                at(x, y) = BLACK;
            }
        }
    }
    PixelView view() { return {&at(0, 0), _w, _h, (_w + 2) * 4}; }
    uint32_t& at(int x, int y) { return _pixels[static_cast<size_t>(y + 1) * (_w + 2) + x + 1]; }
    bool guardIntact() const {
        for (int y = -1; y <= _h; ++y) {
            for (int x = -1; x <= _w; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < _w && y < _h;
                if (!inside && _pixels[static_cast<size_t>(y + 1) * (_w + 2) + x + 1] != GUARD) {
                    return false;
                }
            }
        }
        return true;
    }
    int countOf(uint32_t value) {
        int count = 0;
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x) {
                count += at(x, y) == value ? 1 : 0;
            }
        }
        return count;
    }

  private:
    static constexpr uint32_t GUARD = 0x12345678u;
    int _w;
    int _h;
    std::vector<uint32_t> _pixels;
};

// A quad x0..x1 by y0..y1 in one colour, the texture's whole picture, as the two triangles sprites use.
std::vector<Vertex> quad(float x0, float y0, float x1, float y1, Color4B colour) {
    return {{x0, y0, colour, 0, 0}, {x1, y0, colour, 1, 0}, {x0, y1, colour, 0, 1}, {x1, y1, colour, 1, 1}};
}
const int QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

// Added light shows how often each pixel was drawn: two triangles sharing an edge, in either winding
// and at fractional corners, draw each pixel whose centre lies inside once, and nothing else.
TEST(TriangleRasterizerTest, TheTrianglesOfAQuadDrawEachCoveredPixelOnce) {
    const struct {
        float x0, y0, x1, y1;
        int covered;  // pixels whose centres lie inside
    } cases[] = {
        {2, 3, 10, 7, 8 * 4},
        {1.4f, 2.6f, 5.5f, 6.5f, 4 * 3},  // centres 1.5 .. 4.5 across, 3.5 .. 5.5 down (the right
                                          // and bottom edges own no centre)
        {-3, -3, 4, 2, 4 * 2},            // cut by the target's edges
        {5, 5, 5, 9, 0},                  // no width
    };
    for (const auto& c : cases) {
        Canvas canvas(12, 10);
        const TriangleRasterizer rasterizer(canvas.view(), {0, 0, 12, 10});
        const std::vector<Vertex> corners = quad(c.x0, c.y0, c.x1, c.y1, Color4B(100, 0, 0, 255));
        const int reversed[6] = {0, 2, 1, 1, 2, 3};
        rasterizer.draw(nullptr, corners.data(), QUAD_INDICES, 3, BlendMode::ADDITIVE);
        rasterizer.draw(nullptr, corners.data(), reversed + 3, 3, BlendMode::ADDITIVE);
        EXPECT_EQ(canvas.countOf(argb(255, 100, 0, 0)), c.covered) << c.x0 << "," << c.y0;
        EXPECT_EQ(canvas.countOf(argb(255, 200, 0, 0)), 0) << c.x0 << "," << c.y0;
        EXPECT_TRUE(canvas.guardIntact());
    }
}

// An upright quad drawn whole (row by row) and as its two loose triangles shows the same pixels.
TEST(TriangleRasterizerTest, AnUprightQuadDrawsWhatItsTrianglesDraw) {
    uint32_t checker[16];
    for (int i = 0; i < 16; ++i) {
        checker[i] = ((i + i / 4) % 2 == 0) ? argb(255, 250, 20, 20) : argb(160, 20, 20, 250);
    }
    const PixelView texture{checker, 4, 4, 16};
    for (bool mirrored : {false, true}) {
        Canvas whole(12, 10);
        Canvas loose(12, 10);
        std::vector<Vertex> corners = quad(1.3f, 2.2f, 9.6f, 7.8f, Color4B(255, 255, 255, 200));
        if (mirrored) {
            std::swap(corners[0].x, corners[1].x);
            std::swap(corners[2].x, corners[3].x);
        }
        TriangleRasterizer(whole.view(), {0, 0, 12, 10})
            .draw(&texture, corners.data(), QUAD_INDICES, 6, BlendMode::ALPHA);
        const TriangleRasterizer apart(loose.view(), {0, 0, 12, 10});
        apart.draw(&texture, corners.data(), QUAD_INDICES, 3, BlendMode::ALPHA);
        apart.draw(&texture, corners.data(), QUAD_INDICES + 3, 3, BlendMode::ALPHA);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                EXPECT_EQ(whole.at(x, y), loose.at(x, y)) << x << "," << y << (mirrored ? " mirrored" : "");
            }
        }
        EXPECT_EQ(whole.countOf(BLACK), 12 * 10 - 9 * 6);  // centres 1.5 .. 9.5 across, 2.5 .. 7.5 down
    }
}

// A picture drawn at its stored size (one texel per pixel, as most sprites are) is copied texel by texel:
// each pixel shows the texel its loose triangles would sample, at any fraction of a pixel, mirrored or
// not, tinted or not, in both blends, and nothing outside the quad is touched.
TEST(TriangleRasterizerTest, APictureAtItsStoredSizeShowsEachTexelOnOnePixel) {
    // 4 x 3 texels, all different: opaque, half-transparent and transparent ones.
    uint32_t texels[12];
    for (int i = 0; i < 12; ++i) {
        const uint32_t alpha = i % 3 == 0 ? 255 : i % 3 == 1 ? 128 : 0;
        texels[i] = argb(alpha, 20 * i, 255 - 20 * i, 7 * i);
    }
    const PixelView texture{texels, 4, 3, 16};
    const struct {
        float x0, y0;
        bool mirrored;
        Color4B tint;
        BlendMode blend;
    } cases[] = {
        {2, 1, false, Color4B(255, 255, 255, 255), BlendMode::ALPHA},
        {2.3f, 1.6f, false, Color4B(255, 255, 255, 255), BlendMode::ALPHA},
        {2.3f, 1.6f, true, Color4B(255, 255, 255, 255), BlendMode::ALPHA},
        {5, 4, true, Color4B(200, 100, 255, 160), BlendMode::ALPHA},
        {-1.5f, 0, false, Color4B(255, 255, 255, 255), BlendMode::ALPHA},  // cut by the left edge
        {3, 2, false, Color4B(255, 255, 255, 255), BlendMode::ADDITIVE},
        {3.7f, 2, true, Color4B(90, 255, 40, 200), BlendMode::ADDITIVE},
    };
    for (const auto& c : cases) {
        Canvas whole(10, 8);
        Canvas loose(10, 8);
        for (Canvas* canvas : {&whole, &loose}) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 10; ++x) {
                    canvas->at(x, y) = argb(255, 10 * x, 60, 20 * y);
                }
            }
        }
        std::vector<Vertex> corners = quad(c.x0, c.y0, c.x0 + 4, c.y0 + 3, c.tint);
        if (c.mirrored) {
            std::swap(corners[0].x, corners[1].x);
            std::swap(corners[2].x, corners[3].x);
        }
        TriangleRasterizer(whole.view(), {0, 0, 10, 8})
            .draw(&texture, corners.data(), QUAD_INDICES, 6, c.blend);
        const TriangleRasterizer apart(loose.view(), {0, 0, 10, 8});
        apart.draw(&texture, corners.data(), QUAD_INDICES, 3, c.blend);
        apart.draw(&texture, corners.data(), QUAD_INDICES + 3, 3, c.blend);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                EXPECT_EQ(whole.at(x, y), loose.at(x, y)) << x << "," << y << " of the case at " << c.x0
                                                          << "," << c.y0 << (c.mirrored ? " mirrored" : "");
            }
        }
        EXPECT_TRUE(whole.guardIntact());
    }
    // Untinted and opaque, a texel is the pixel: the left column of the picture lands on the first
    // pixel (the last one when mirrored).
    Canvas canvas(10, 8);
    std::vector<Vertex> corners = quad(2, 1, 6, 4, Color4B(255, 255, 255, 255));
    TriangleRasterizer(canvas.view(), {0, 0, 10, 8})
        .draw(&texture, corners.data(), QUAD_INDICES, 6, BlendMode::ALPHA);
    EXPECT_EQ(canvas.at(2, 1), texels[0]);
    EXPECT_EQ(canvas.at(3, 3), texels[9]);  // row 2, column 1
    EXPECT_EQ(canvas.at(4, 1), BLACK);      // column 2 of row 0 is transparent
    std::swap(corners[0].x, corners[1].x);
    std::swap(corners[2].x, corners[3].x);
    Canvas mirrored(10, 8);
    TriangleRasterizer(mirrored.view(), {0, 0, 10, 8})
        .draw(&texture, corners.data(), QUAD_INDICES, 6, BlendMode::ALPHA);
    EXPECT_EQ(mirrored.at(5, 1), texels[0]);
    EXPECT_EQ(mirrored.at(4, 3), texels[9]);
}

// Each pixel shows the texel under its centre times the vertex colour, blended by its opacity; an
// additive draw adds and saturates, keeping the target's alpha.
TEST(TriangleRasterizerTest, TexelsAreTintedAndBlendedOverTheTarget) {
    // 2 x 2 texels: opaque white, half-transparent red / opaque green, transparent blue.
    const uint32_t texels[4] = {argb(255, 255, 255, 255), argb(128, 255, 0, 0), argb(255, 0, 255, 0),
                                argb(0, 0, 0, 255)};
    const PixelView texture{const_cast<uint32_t*>(texels), 2, 2, 8};
    Canvas canvas(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            canvas.at(x, y) = argb(255, 0, 0, 200);
        }
    }
    const TriangleRasterizer rasterizer(canvas.view(), {0, 0, 4, 4});
    const std::vector<Vertex> tinted = quad(0, 0, 4, 4, Color4B(255, 128, 255, 255));
    rasterizer.draw(&texture, tinted.data(), QUAD_INDICES, 6, BlendMode::ALPHA);
    EXPECT_EQ(canvas.at(0, 0), argb(255, 255, 128, 255));  // white, green halved
    EXPECT_EQ(canvas.at(3, 0), argb(255, 128, 0, 100));    // red at 128/255 over blue 200
    EXPECT_EQ(canvas.at(1, 3), argb(255, 0, 128, 0));      // green halved, opaque
    EXPECT_EQ(canvas.at(3, 3), argb(255, 0, 0, 200));      // transparent: untouched

    const std::vector<Vertex> light = quad(0, 0, 4, 4, Color4B(255, 255, 255, 128));
    rasterizer.draw(&texture, light.data(), QUAD_INDICES, 6, BlendMode::ADDITIVE);
    EXPECT_EQ(canvas.at(0, 0), argb(255, 255, 255, 255));  // saturated
    EXPECT_EQ(canvas.at(1, 3), argb(255, 0, 255, 0));      // 128 + 255 * 128/255 = 256 -> 255
    EXPECT_EQ(canvas.at(3, 3), argb(255, 0, 0, 200));
}

// Colours differing per vertex are interpolated across the triangle; the clip box keeps the rest.
TEST(TriangleRasterizerTest, VertexColoursBlendAcrossAndTheClipBoxLimitsTheDraw) {
    Canvas canvas(8, 4);
    const TriangleRasterizer rasterizer(canvas.view(), {0, 1, 8, 3});
    const Color4B dark(0, 0, 0, 255);
    const Color4B bright(255, 0, 0, 255);
    const Vertex ramp[4] = {
        {0, 0, dark, 0, 0}, {8, 0, bright, 1, 0}, {0, 4, dark, 0, 1}, {8, 4, bright, 1, 1}};
    rasterizer.draw(nullptr, ramp, QUAD_INDICES, 6, BlendMode::ALPHA);
    for (int x = 0; x < 8; ++x) {
        const auto expected = static_cast<uint32_t>((x + 0.5f) / 8 * 255 + 0.5f);
        EXPECT_EQ(canvas.at(x, 1), argb(255, expected, 0, 0)) << x;
        EXPECT_EQ(canvas.at(x, 0), BLACK) << x;  // above the clip
        EXPECT_EQ(canvas.at(x, 3), BLACK) << x;  // below it
    }
    EXPECT_TRUE(canvas.guardIntact());
}

// A sheet of two frames, 2 x 1 texels each: black and white, then two pure blues. Drawn enlarged, a
// frame shows a ramp between its texel centres and its edge texels alone past them, mirrored it shows
// the same ramp backwards, and it never takes colour from the other frame.
TEST(TriangleRasterizerTest, ASmoothQuadRampsBetweenTexelCentresWithinItsOwnFrame) {
    const uint32_t sheet[4] = {argb(255, 0, 0, 0), argb(255, 255, 255, 255), argb(255, 0, 0, 255),
                               argb(255, 0, 0, 255)};
    const PixelView texture{const_cast<uint32_t*>(sheet), 4, 1, 16};
    const Color4B white(255, 255, 255, 255);
    const struct {
        float x0, x1;  // the quad's left and right edges; right before left mirrors it
        float u0, u1;  // the frame's part of the sheet, left to right as the corners go
    } cases[] = {
        {0, 16, 0, 0.5f},   // the first frame, eight times as wide
        {16, 0, 0, 0.5f},   // the same, mirrored
        {0, 16, 0.5f, 0},   // mirrored through the texture coordinates instead
        {3, 9, 0, 0.5f},    // three times as wide
        {0, 16, 0, 0.25f},  // a single texel: black throughout
    };
    for (const auto& c : cases) {
        Canvas canvas(16, 2);
        const Vertex corners[4] = {{c.x0, 2, white, c.u0, 1},
                                   {c.x1, 2, white, c.u1, 1},
                                   {c.x0, 0, white, c.u0, 0},
                                   {c.x1, 0, white, c.u1, 0}};
        TriangleRasterizer(canvas.view(), {0, 0, 16, 2}).drawSmoothQuad(texture, corners, BlendMode::ALPHA);
        const bool backwards = (c.x1 < c.x0) != (c.u1 < c.u0);
        const int left = static_cast<int>(std::min(c.x0, c.x1));
        const int right = static_cast<int>(std::max(c.x0, c.x1));
        const bool oneTexel = std::fabs(c.u1 - c.u0) < 0.3f;
        uint32_t previous = backwards ? 255 : 0;
        for (int x = left; x < right; ++x) {
            const uint32_t pixel = canvas.at(x, 1);
            const uint32_t red = (pixel >> 16) & 0xffu;
            EXPECT_EQ(pixel & 0xffu, red) << "blue from the next frame at " << x;
            EXPECT_EQ(canvas.at(x, 0), pixel) << "one row like the next at " << x;
            if (oneTexel) {
                EXPECT_EQ(pixel, sheet[0]) << x;
                continue;
            }
            EXPECT_TRUE(backwards ? red <= previous : red >= previous) << "not a ramp at " << x;
            previous = red;
        }
        if (!oneTexel) {
            // The pixels before the first texel centre and past the last show those texels alone.
            const int scale = (right - left) / 2;
            EXPECT_EQ(canvas.at(backwards ? right - 1 : left, 1), sheet[0]);
            EXPECT_EQ(canvas.at(backwards ? right - scale / 2 : left + scale / 2 - 1, 1), sheet[0]);
            EXPECT_EQ(canvas.at(backwards ? left : right - 1, 1), sheet[1]);
            const uint32_t middle = (canvas.at(left + scale - 1, 1) >> 16) & 0xffu;
            EXPECT_GT(middle, 60u);
            EXPECT_LT(middle, 195u);
        }
        EXPECT_TRUE(canvas.guardIntact());
    }
}

}  // namespace
}  // namespace vh
