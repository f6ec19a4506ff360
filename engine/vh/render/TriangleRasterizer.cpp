#include "vh/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "vh/render/SpanBlender.h"

namespace vh {

namespace {

// Pixels sampled into a buffer on the stack before they are blended as one run.
constexpr int kChunkPixels = 256;

// round(v / 255) for v in 0 .. 255 * 255, without a division.
inline uint32_t div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// A value that changes linearly over the triangle, as its rate per output pixel across and down.
struct Plane {
    float atOrigin = 0;  // the value at output pixel (0, 0)'s corner
    float perX = 0;
    float perY = 0;

    float at(float x, float y) const { return atOrigin + perX * x + perY * y; }
};

// The plane through the values fa, fb, fc at the corners a, b, c; `area` is twice the signed area of
// a, b, c (non-zero).
Plane planeThrough(const Vertex& a, const Vertex& b, const Vertex& c, float fa, float fb, float fc,
                   float area) {
    Plane plane;
    plane.perX = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) / area;
    plane.perY = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) / area;
    plane.atOrigin = fa - plane.perX * a.x - plane.perY * a.y;
    return plane;
}

// One edge p -> q of a triangle whose corners run so that its inside is where the edge function is
// positive. The edge owns the pixel centres that lie exactly on it when it is a top or a left edge.
// The function is measured from the edge's upper (then left) end, so that the two triangles sharing
// it compute exactly opposite values at every centre: each centre on it belongs to one of them.
class Edge {
  public:
    Edge(const Vertex& p, const Vertex& q) : _dx(q.x - p.x), _dy(q.y - p.y) {
        const bool fromP = p.y < q.y || (p.y == q.y && p.x <= q.x);
        _anchorX = fromP ? p.x : q.x;
        _anchorY = fromP ? p.y : q.y;
        _ownsCentresOnIt = _dy < 0 || (_dy == 0 && _dx > 0);
    }

    // Narrows the pixels [from, to) of the row of centres at height `centreY` to those it covers.
    void narrow(float centreY, int& from, int& to) const {
        if (_dy == 0) {
            if (!covers(static_cast<float>(from) + 0.5f, centreY)) {
                to = from;
            }
            return;
        }
        // Where the edge meets the row: a guess, made exact by testing the pixels beside it.
        const float crossing = _anchorX + _dx * (centreY - _anchorY) / _dy - 0.5f;
        if (_dy < 0) {  // the inside lies to the right
            int first = guessIn(std::ceil(crossing), from, to);
            while (first > from && covers(static_cast<float>(first - 1) + 0.5f, centreY)) {
                --first;
            }
            while (first < to && !covers(static_cast<float>(first) + 0.5f, centreY)) {
                ++first;
            }
            from = std::max(from, first);
        } else {  // the inside lies to the left
            int end = guessIn(std::floor(crossing) + 1, from, to);
            while (end < to && covers(static_cast<float>(end) + 0.5f, centreY)) {
                ++end;
            }
            while (end > from && !covers(static_cast<float>(end - 1) + 0.5f, centreY)) {
                --end;
            }
            to = std::min(to, end);
        }
    }

  private:
    static int guessIn(float guess, int from, int to) {
        return static_cast<int>(std::clamp(guess, static_cast<float>(from), static_cast<float>(to)));
    }

    bool covers(float x, float y) const {
        // The same function from either end; from the same end, the reversed edge's is exactly opposite.
        const float value = _dx * (y - _anchorY) - _dy * (x - _anchorX);
        return value > 0 || (value == 0 && _ownsCentresOnIt);
    }

    float _dx;
    float _dy;
    float _anchorX = 0;
    float _anchorY = 0;
    bool _ownsCentresOnIt = false;
};

inline uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// What a triangle's pixels show: its texture (null: white) and the planes of the texel coordinates
// and, unless the corners share one colour, of the colour.
struct Shading {
    const PixelView* texture = nullptr;
    Plane u;  // texels
    Plane v;
    bool oneColour = true;
    Color4B colour;  // when one colour
    Plane red;
    Plane green;
    Plane blue;
    Plane alpha;
};

inline uint32_t colourByte(float value) {
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// The planes' values at one pixel centre of a span, stepped along it pixel by pixel (as one running sum,
// so a span drawn in chunks samples what it would in one go).
struct SpanCursor {
    float u = 0;  // texels
    float v = 0;
    float red = 0;  // 0..255
    float green = 0;
    float blue = 0;
    float alpha = 0;

    SpanCursor(const Shading& s, float centreX, float centreY)
        : u(s.u.at(centreX, centreY)),
          v(s.v.at(centreX, centreY)),
          red(s.red.at(centreX, centreY)),
          green(s.green.at(centreX, centreY)),
          blue(s.blue.at(centreX, centreY)),
          alpha(s.alpha.at(centreX, centreY)) {}
};

// Fills `out[0 .. count)` with the texels (white without a texture) under the next `count` pixel
// centres from `at` on, each times its interpolated colour unless the span has one colour (which the
// blend then applies), and moves `at` past them. What stays the same along a span is a template
// argument, so the loop carries no tests for it.
template <bool TEXTURED, bool ONE_COLOUR>
void sampleSpan(uint32_t* out, int count, SpanCursor& at, const Shading& s) {
    const auto* texels = TEXTURED ? reinterpret_cast<const uint8_t*>(s.texture->pixels) : nullptr;
    const int lastColumn = TEXTURED ? s.texture->width - 1 : 0;
    const int lastRow = TEXTURED ? s.texture->height - 1 : 0;
    const ptrdiff_t pitch = TEXTURED ? s.texture->pitch : 0;
    for (int i = 0; i < count; ++i) {
        uint32_t texel = 0xffffffffu;
        if (TEXTURED) {
            // Truncation rounds towards 0; only coordinates below 0 differ from the floor, and they
            // clamp to 0 either way.
            const int tx = std::clamp(static_cast<int>(at.u), 0, lastColumn);
            const int ty = std::clamp(static_cast<int>(at.v), 0, lastRow);
            texel = reinterpret_cast<const uint32_t*>(texels + ty * pitch)[tx];
            at.u += s.u.perX;
            at.v += s.v.perX;
        }
        if (!ONE_COLOUR) {
            const uint32_t a = div255(channel(texel, 24) * colourByte(at.alpha));
            const uint32_t r = div255(channel(texel, 16) * colourByte(at.red));
            const uint32_t g = div255(channel(texel, 8) * colourByte(at.green));
            const uint32_t b = div255(channel(texel, 0) * colourByte(at.blue));
            texel = (a << 24) | (r << 16) | (g << 8) | b;
            at.red += s.red.perX;
            at.green += s.green.perX;
            at.blue += s.blue.perX;
            at.alpha += s.alpha.perX;
        }
        out[i] = texel;
    }
}

void sampleSpan(uint32_t* out, int count, SpanCursor& at, const Shading& s) {
    if (s.texture) {
        s.oneColour ? sampleSpan<true, true>(out, count, at, s) : sampleSpan<true, false>(out, count, at, s);
    } else {
        s.oneColour ? sampleSpan<false, true>(out, count, at, s)
                    : sampleSpan<false, false>(out, count, at, s);
    }
}

// Draws the pixels [from, to) of `row`, whose centres lie at height `centreY`, a chunk at a time.
void drawSpan(uint32_t* row, int from, int to, float centreY, const Shading& s, BlendMode blend) {
    uint32_t texels[kChunkPixels];
    const Color4B tint = s.oneColour ? s.colour : Color4B::WHITE;
    SpanCursor at(s, static_cast<float>(from) + 0.5f, centreY);
    for (int x = from; x < to; x += kChunkPixels) {
        const int count = std::min(kChunkPixels, to - x);
        sampleSpan(texels, count, at, s);
        SpanBlender::blend(row + x, texels, count, tint, blend);
    }
}

// Draws `count` pixels from `out` on, each showing the next texel from `texels` on (backwards for a
// mirrored picture): a picture drawn at its stored size, one texel per pixel.
void copySpan(uint32_t* out, const uint32_t* texels, int count, bool forward, const Color4B& tint,
              BlendMode blend) {
    if (forward) {
        SpanBlender::blend(out, texels, count, tint, blend);
        return;
    }
    uint32_t reversed[kChunkPixels];
    for (int done = 0; done < count; done += kChunkPixels) {
        const int chunk = std::min(kChunkPixels, count - done);
        for (int i = 0; i < chunk; ++i) {
            reversed[i] = texels[-done - i];
        }
        SpanBlender::blend(out + done, reversed, chunk, tint, blend);
    }
}

// Row `y` of `picture`.
const uint32_t* textureRow(const PixelView& picture, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(picture.pixels) +
                                             static_cast<ptrdiff_t>(y) * picture.pitch);
}

// The texel planes of an upright quad `v`: texels along each axis, from the corner 0 side to the other
// (a mirrored part runs backwards).
void setUprightTexelPlanes(const PixelView& texture, const Vertex* v, Plane& u, Plane& texelV) {
    const float texW = static_cast<float>(texture.width);
    const float texH = static_cast<float>(texture.height);
    u.perX = (v[1].u - v[0].u) * texW / (v[1].x - v[0].x);
    u.atOrigin = v[0].u * texW - u.perX * v[0].x;
    texelV.perY = (v[2].v - v[0].v) * texH / (v[2].y - v[0].y);
    texelV.atOrigin = v[0].v * texH - texelV.perY * v[0].y;
}

// The whole texels first .. last (inclusive) of one axis that a quad shows.
struct TexelRange {
    int first = 0;
    int last = 0;
};

// The texels between the coordinates `from` and `to` (fractions of the picture, either order) of a
// picture `size` texels long; at least one.
TexelRange shownTexels(float from, float to, int size) {
    const float scale = static_cast<float>(size);
    const auto first = static_cast<int>(std::lround(std::min(from, to) * scale));
    const auto end = static_cast<int>(std::lround(std::max(from, to) * scale));
    TexelRange range;
    range.first = std::clamp(first, 0, size - 1);
    range.last = std::clamp(end - 1, range.first, size - 1);
    return range;
}

// The two texels of one axis a smooth sample mixes, and how much of the far one, in 128ths.
struct Tap {
    int near = 0;
    int far = 0;
    uint32_t farWeight = 0;
};

constexpr int kWeightBits = 7;
constexpr uint32_t kWholeWeight = 1u << kWeightBits;

// The tap at `coordinate` (texels; texel i's centre lies at i + 0.5): the texels whose centres lie either
// side of it, held to `range`, so that a pixel past the outermost centres shows the edge texel alone.
Tap tapAt(float coordinate, const TexelRange& range) {
    const float fromFirst = std::clamp(coordinate - 0.5f - static_cast<float>(range.first), 0.0f,
                                       static_cast<float>(range.last - range.first));
    const auto fixed = static_cast<uint32_t>(fromFirst * static_cast<float>(kWholeWeight));
    Tap tap;
    tap.near = range.first + static_cast<int>(fixed >> kWeightBits);
    tap.far = std::min(tap.near + 1, range.last);
    tap.farWeight = fixed & (kWholeWeight - 1);
    return tap;
}

// p and q mixed, channel by channel: (p * (128 - weight) + q * weight) / 128, truncated. Two channels
// at a time share a 32-bit word, each in 16 bits, which hold 255 * 128.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t weight) {
    constexpr uint32_t kAlternate = 0x00ff00ffu;
    const uint32_t keep = kWholeWeight - weight;
    const uint32_t even = (((p & kAlternate) * keep + (q & kAlternate) * weight) >> kWeightBits) & kAlternate;
    const uint32_t odd =
        ((((p >> 8) & kAlternate) * keep + ((q >> 8) & kAlternate) * weight) >> kWeightBits) & kAlternate;
    return even | (odd << 8);
}

// Fills `out[0 .. count)` with the texels at the column taps `columns` between the texel rows `near` and
// `far` (`farWeight` 128ths of the latter): first down, then across.
void sampleSmoothly(uint32_t* out, const Tap* columns, int count, const uint32_t* near, const uint32_t* far,
                    uint32_t farWeight) {
    for (int i = 0; i < count; ++i) {
        const Tap& column = columns[i];
        const uint32_t left = mix(near[column.near], far[column.near], farWeight);
        const uint32_t right = mix(near[column.far], far[column.far], farWeight);
        out[i] = mix(left, right, column.farWeight);
    }
}

// A row whose texel step differs from one by no more than this over its whole width is drawn one to
// one: a picture shown at its stored size whose edges rounded a texel apart.
constexpr float kOneToOneSlackTexels = 1.0f;

}  // namespace

TriangleRasterizer::TriangleRasterizer(const PixelView& target, const PixelBox& clip) : _target(target) {
    _clip.left = std::max(clip.left, 0);
    _clip.top = std::max(clip.top, 0);
    _clip.right = std::min(clip.right, target.width);
    _clip.bottom = std::min(clip.bottom, target.height);
}

void TriangleRasterizer::draw(const PixelView* texture, const Vertex* vertices, const int* indices,
                              int indexCount, BlendMode blend) const {
    const PixelView* picture =
        texture != nullptr && texture->pixels != nullptr && texture->width > 0 && texture->height > 0
            ? texture
            : nullptr;
    int i = 0;
    while (i + 2 < indexCount) {
        if (i + 5 < indexCount && isUprightQuad(vertices, indices + i)) {
            drawUprightQuad(picture, vertices + indices[i], blend);
            i += 6;
            continue;
        }
        drawTriangle(picture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                     blend);
        i += 3;
    }
}

bool TriangleRasterizer::isUprightQuad(const Vertex* vertices, const int* six) {
    const int k = six[0];
    if (six[1] != k + 1 || six[2] != k + 2 || six[3] != k + 2 || six[4] != k + 1 || six[5] != k + 3) {
        return false;
    }
    const Vertex* v = vertices + k;
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x && v[0].u == v[2].u &&
           v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v && v[0].color == v[1].color &&
           v[0].color == v[2].color && v[0].color == v[3].color;
}

PixelBox TriangleRasterizer::uprightQuadPixels(const Vertex* v) const {
    // Its two triangles cover the pixels whose centres lie inside, the left and top edges included:
    // from the first centre at or past the near edge to the first at or past the far one.
    const float x0 = std::min(v[0].x, v[1].x);
    const float x1 = std::max(v[0].x, v[1].x);
    const float y0 = std::min(v[0].y, v[2].y);
    const float y1 = std::max(v[0].y, v[2].y);
    return {std::max(_clip.left, static_cast<int>(std::ceil(x0 - 0.5f))),
            std::max(_clip.top, static_cast<int>(std::ceil(y0 - 0.5f))),
            std::min(_clip.right, static_cast<int>(std::ceil(x1 - 0.5f))),
            std::min(_clip.bottom, static_cast<int>(std::ceil(y1 - 0.5f)))};
}

void TriangleRasterizer::drawUprightQuad(const PixelView* texture, const Vertex* v, BlendMode blend) const {
    const PixelBox box = uprightQuadPixels(v);
    const int left = box.left;
    const int right = box.right;
    if (left >= right || box.top >= box.bottom) {
        return;
    }
    Shading shading;
    shading.texture = texture;
    shading.colour = v[0].color;
    if (texture) {
        setUprightTexelPlanes(*texture, v, shading.u, shading.v);
    }
    // A picture at its stored size: its texel columns follow the pixels one by one.
    int firstColumn = 0;
    const bool oneToOne = texture &&
                          std::fabs(std::fabs(shading.u.perX) - 1.0f) * static_cast<float>(right - left) <=
                              kOneToOneSlackTexels &&
                          columnsFit(texture->width, shading.u.at(static_cast<float>(left) + 0.5f, 0),
                                     shading.u.perX > 0, right - left, firstColumn);
    for (int y = box.top; y < box.bottom; ++y) {
        uint32_t* row = targetRow(y);
        const float centreY = static_cast<float>(y) + 0.5f;
        if (!oneToOne) {
            drawSpan(row, left, right, centreY, shading, blend);
            continue;
        }
        const int texelRow = std::clamp(static_cast<int>(shading.v.at(0, centreY)), 0, texture->height - 1);
        copySpan(row + left, textureRow(*texture, texelRow) + firstColumn, right - left, shading.u.perX > 0,
                 shading.colour, blend);
    }
}

void TriangleRasterizer::drawSmoothQuad(const PixelView& texture, const Vertex* v, BlendMode blend) const {
    const PixelBox box = uprightQuadPixels(v);
    if (box.left >= box.right || box.top >= box.bottom || !texture.pixels || texture.width <= 0 ||
        texture.height <= 0) {
        return;
    }
    Plane texelX;
    Plane texelY;
    setUprightTexelPlanes(texture, v, texelX, texelY);
    const TexelRange columns = shownTexels(v[0].u, v[1].u, texture.width);
    const TexelRange rows = shownTexels(v[0].v, v[2].v, texture.height);
    uint32_t texels[kChunkPixels];
    Tap columnTaps[kChunkPixels];
    for (int x = box.left; x < box.right; x += kChunkPixels) {
        const int count = std::min(kChunkPixels, box.right - x);
        for (int i = 0; i < count; ++i) {
            columnTaps[i] = tapAt(texelX.at(static_cast<float>(x + i) + 0.5f, 0), columns);
        }
        for (int y = box.top; y < box.bottom; ++y) {
            const Tap rowTap = tapAt(texelY.at(0, static_cast<float>(y) + 0.5f), rows);
            sampleSmoothly(texels, columnTaps, count, textureRow(texture, rowTap.near),
                           textureRow(texture, rowTap.far), rowTap.farWeight);
            SpanBlender::blend(targetRow(y) + x, texels, count, v[0].color, blend);
        }
    }
}

uint32_t* TriangleRasterizer::targetRow(int y) const {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(_target.pixels) +
                                       static_cast<ptrdiff_t>(y) * _target.pitch);
}

bool TriangleRasterizer::columnsFit(int textureWidth, float uAtFirst, bool forward, int count,
                                    int& firstColumn) {
    if (count > textureWidth) {
        return false;
    }
    // Rows that would run a texel past an edge start that much further in, as SDL's blitter draws a
    // part that rounded one texel long.
    const int nearest = static_cast<int>(std::floor(uAtFirst));
    firstColumn = forward ? std::clamp(nearest, 0, textureWidth - count)
                          : std::clamp(nearest, count - 1, textureWidth - 1);
    return std::abs(firstColumn - nearest) <= 1;
}

void TriangleRasterizer::drawTriangle(const PixelView* texture, const Vertex& a, const Vertex& first,
                                      const Vertex& second, BlendMode blend) const {
    float area = (first.x - a.x) * (second.y - a.y) - (first.y - a.y) * (second.x - a.x);
    if (!(std::fabs(area) > 0)) {
        return;
    }
    // Corners in the order that makes the inside positive.
    const Vertex& b = area > 0 ? first : second;
    const Vertex& c = area > 0 ? second : first;
    area = std::fabs(area);

    // Pixels whose centres (x + 0.5, y + 0.5) can lie inside, cut to the clip.
    const int left = std::max(_clip.left, static_cast<int>(std::ceil(std::min({a.x, b.x, c.x}) - 0.5f)));
    const int right =
        std::min(_clip.right, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}) - 0.5f)) + 1);
    const int top = std::max(_clip.top, static_cast<int>(std::ceil(std::min({a.y, b.y, c.y}) - 0.5f)));
    const int bottom =
        std::min(_clip.bottom, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}) - 0.5f)) + 1);
    if (left >= right || top >= bottom) {
        return;
    }

    Shading shading;
    shading.texture = texture;
    const float texW = shading.texture ? static_cast<float>(texture->width) : 0;
    const float texH = shading.texture ? static_cast<float>(texture->height) : 0;
    shading.u = planeThrough(a, b, c, a.u * texW, b.u * texW, c.u * texW, area);
    shading.v = planeThrough(a, b, c, a.v * texH, b.v * texH, c.v * texH, area);
    shading.oneColour = a.color == b.color && a.color == c.color;
    shading.colour = a.color;
    if (!shading.oneColour) {
        shading.red = planeThrough(a, b, c, a.color.r, b.color.r, c.color.r, area);
        shading.green = planeThrough(a, b, c, a.color.g, b.color.g, c.color.g, area);
        shading.blue = planeThrough(a, b, c, a.color.b, b.color.b, c.color.b, area);
        shading.alpha = planeThrough(a, b, c, a.color.a, b.color.a, c.color.a, area);
    }

    const Edge edges[3] = {Edge(a, b), Edge(b, c), Edge(c, a)};
    for (int y = top; y < bottom; ++y) {
        const float centreY = static_cast<float>(y) + 0.5f;
        int from = left;
        int to = right;
        for (const Edge& edge : edges) {
            edge.narrow(centreY, from, to);
        }
        if (from < to) {
            drawSpan(targetRow(y), from, to, centreY, shading, blend);
        }
    }
}

}  // namespace vh
