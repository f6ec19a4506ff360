#include "vh/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace vh {

namespace {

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

inline uint8_t channel(uint32_t pixel, int shift) {
    return static_cast<uint8_t>(pixel >> shift);
}

// Blends the colour (r, g, b) at opacity `a` (all 0..255) over `*pixel`.
inline void blendOver(uint32_t* pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode blend) {
    const uint32_t d = *pixel;
    const uint32_t dr = channel(d, 16);
    const uint32_t dg = channel(d, 8);
    const uint32_t db = channel(d, 0);
    const uint32_t da = channel(d, 24);
    if (blend == BlendMode::ADDITIVE) {
        const uint32_t nr = std::min(255u, dr + div255(r * a));
        const uint32_t ng = std::min(255u, dg + div255(g * a));
        const uint32_t nb = std::min(255u, db + div255(b * a));
        *pixel = (da << 24) | (nr << 16) | (ng << 8) | nb;
        return;
    }
    const uint32_t keep = 255 - a;
    const uint32_t nr = div255(r * a + dr * keep);
    const uint32_t ng = div255(g * a + dg * keep);
    const uint32_t nb = div255(b * a + db * keep);
    const uint32_t na = a + div255(da * keep);
    *pixel = (na << 24) | (nr << 16) | (ng << 8) | nb;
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

// Draws the pixels [from, to) of `row`, whose centres lie at height `centreY`. What stays the same
// along a span is a template argument, so the loop carries no tests for it.
template <BlendMode BLEND, bool TEXTURED, bool ONE_COLOUR>
void drawSpanAs(uint32_t* row, int from, int to, float centreY, const Shading& s) {
    const float centreX = static_cast<float>(from) + 0.5f;
    float u = s.u.at(centreX, centreY);
    float v = s.v.at(centreX, centreY);
    float red = s.red.at(centreX, centreY);
    float green = s.green.at(centreX, centreY);
    float blue = s.blue.at(centreX, centreY);
    float alpha = s.alpha.at(centreX, centreY);
    const float uPerX = s.u.perX;
    const float vPerX = s.v.perX;
    const auto* texels = TEXTURED ? reinterpret_cast<const uint8_t*>(s.texture->pixels) : nullptr;
    const int lastColumn = TEXTURED ? s.texture->width - 1 : 0;
    const int lastRow = TEXTURED ? s.texture->height - 1 : 0;
    const ptrdiff_t pitch = TEXTURED ? s.texture->pitch : 0;
    uint32_t cr = s.colour.r;
    uint32_t cg = s.colour.g;
    uint32_t cb = s.colour.b;
    uint32_t ca = s.colour.a;
    for (int x = from; x < to; ++x) {
        uint32_t texel = 0xffffffffu;
        if (TEXTURED) {
            // Truncation rounds towards 0; only coordinates below 0 differ from the floor, and they
            // clamp to 0 either way.
            const int tx = std::clamp(static_cast<int>(u), 0, lastColumn);
            const int ty = std::clamp(static_cast<int>(v), 0, lastRow);
            texel = reinterpret_cast<const uint32_t*>(texels + ty * pitch)[tx];
            u += uPerX;
            v += vPerX;
        }
        if (!ONE_COLOUR) {
            cr = colourByte(red);
            cg = colourByte(green);
            cb = colourByte(blue);
            ca = colourByte(alpha);
            red += s.red.perX;
            green += s.green.perX;
            blue += s.blue.perX;
            alpha += s.alpha.perX;
        }
        const uint32_t opacity = div255(channel(texel, 24) * ca);
        if (opacity != 0) {
            blendOver(row + x, div255(channel(texel, 16) * cr), div255(channel(texel, 8) * cg),
                      div255(channel(texel, 0) * cb), opacity, BLEND);
        }
    }
}

template <BlendMode BLEND>
void drawSpanAs(uint32_t* row, int from, int to, float centreY, const Shading& s) {
    if (s.texture) {
        s.oneColour ? drawSpanAs<BLEND, true, true>(row, from, to, centreY, s)
                    : drawSpanAs<BLEND, true, false>(row, from, to, centreY, s);
    } else {
        s.oneColour ? drawSpanAs<BLEND, false, true>(row, from, to, centreY, s)
                    : drawSpanAs<BLEND, false, false>(row, from, to, centreY, s);
    }
}

void drawSpan(uint32_t* row, int from, int to, float centreY, const Shading& s, BlendMode blend) {
    if (blend == BlendMode::ADDITIVE) {
        drawSpanAs<BlendMode::ADDITIVE>(row, from, to, centreY, s);
    } else {
        drawSpanAs<BlendMode::ALPHA>(row, from, to, centreY, s);
    }
}

// Draws `count` pixels from `out` on, each showing the next texel from `texels` on (backwards for a
// mirrored picture): a picture drawn at its stored size, one texel per pixel. Fully transparent texels
// are skipped and fully opaque ones under an untinted alpha blend are stored as they are, which is most
// of a sprite; the rest blend as `drawSpanAs` does.
template <BlendMode BLEND, bool UNTINTED, bool FORWARD>
void copySpanAs(uint32_t* out, const uint32_t* texels, int count, const Color4B& tint) {
    const uint32_t cr = tint.r;
    const uint32_t cg = tint.g;
    const uint32_t cb = tint.b;
    const uint32_t ca = tint.a;
    for (int i = 0; i < count; ++i) {
        const uint32_t texel = FORWARD ? texels[i] : texels[-i];
        const uint32_t alpha = channel(texel, 24);
        if (alpha == 0) {
            continue;
        }
        if (UNTINTED) {
            if (BLEND == BlendMode::ALPHA && alpha == 255) {
                out[i] = texel;
            } else {
                blendOver(out + i, channel(texel, 16), channel(texel, 8), channel(texel, 0), alpha, BLEND);
            }
            continue;
        }
        const uint32_t opacity = div255(alpha * ca);
        if (opacity != 0) {
            blendOver(out + i, div255(channel(texel, 16) * cr), div255(channel(texel, 8) * cg),
                      div255(channel(texel, 0) * cb), opacity, BLEND);
        }
    }
}

template <BlendMode BLEND>
void copySpanAs(uint32_t* out, const uint32_t* texels, int count, bool forward, const Color4B& tint) {
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (untinted) {
        forward ? copySpanAs<BLEND, true, true>(out, texels, count, tint)
                : copySpanAs<BLEND, true, false>(out, texels, count, tint);
    } else {
        forward ? copySpanAs<BLEND, false, true>(out, texels, count, tint)
                : copySpanAs<BLEND, false, false>(out, texels, count, tint);
    }
}

void copySpan(uint32_t* out, const uint32_t* texels, int count, bool forward, const Color4B& tint,
              BlendMode blend) {
    if (blend == BlendMode::ADDITIVE) {
        copySpanAs<BlendMode::ADDITIVE>(out, texels, count, forward, tint);
    } else {
        copySpanAs<BlendMode::ALPHA>(out, texels, count, forward, tint);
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

void TriangleRasterizer::drawUprightQuad(const PixelView* texture, const Vertex* v, BlendMode blend) const {
    // Its two triangles cover the pixels whose centres lie inside, the left and top edges included:
    // from the first centre at or past the near edge to the first at or past the far one.
    const float x0 = std::min(v[0].x, v[1].x);
    const float x1 = std::max(v[0].x, v[1].x);
    const float y0 = std::min(v[0].y, v[2].y);
    const float y1 = std::max(v[0].y, v[2].y);
    const int left = std::max(_clip.left, static_cast<int>(std::ceil(x0 - 0.5f)));
    const int right = std::min(_clip.right, static_cast<int>(std::ceil(x1 - 0.5f)));
    const int top = std::max(_clip.top, static_cast<int>(std::ceil(y0 - 0.5f)));
    const int bottom = std::min(_clip.bottom, static_cast<int>(std::ceil(y1 - 0.5f)));
    if (left >= right || top >= bottom) {
        return;
    }
    Shading shading;
    shading.texture = texture;
    shading.colour = v[0].color;
    if (texture) {
        // Texels along each axis, from the corner 0 side to the other (a mirrored part runs backwards).
        const float texW = static_cast<float>(texture->width);
        const float texH = static_cast<float>(texture->height);
        shading.u.perX = (v[1].u - v[0].u) * texW / (v[1].x - v[0].x);
        shading.u.atOrigin = v[0].u * texW - shading.u.perX * v[0].x;
        shading.v.perY = (v[2].v - v[0].v) * texH / (v[2].y - v[0].y);
        shading.v.atOrigin = v[0].v * texH - shading.v.perY * v[0].y;
    }
    // A picture at its stored size: its texel columns follow the pixels one by one.
    int firstColumn = 0;
    const bool oneToOne = texture &&
                          std::fabs(std::fabs(shading.u.perX) - 1.0f) * static_cast<float>(right - left) <=
                              kOneToOneSlackTexels &&
                          columnsFit(texture->width, shading.u.at(static_cast<float>(left) + 0.5f, 0),
                                     shading.u.perX > 0, right - left, firstColumn);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(_target.pixels) +
                                                static_cast<ptrdiff_t>(y) * _target.pitch);
        const float centreY = static_cast<float>(y) + 0.5f;
        if (!oneToOne) {
            drawSpan(row, left, right, centreY, shading, blend);
            continue;
        }
        const int texelRow = std::clamp(static_cast<int>(shading.v.at(0, centreY)), 0, texture->height - 1);
        const auto* texels =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(texture->pixels) +
                                              static_cast<ptrdiff_t>(texelRow) * texture->pitch);
        copySpan(row + left, texels + firstColumn, right - left, shading.u.perX > 0, shading.colour, blend);
    }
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
            auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(_target.pixels) +
                                                    static_cast<ptrdiff_t>(y) * _target.pitch);
            drawSpan(row, from, to, centreY, shading, blend);
        }
    }
}

}  // namespace vh
