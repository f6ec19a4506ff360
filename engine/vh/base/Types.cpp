/*
 * Holds the shared constants and the longer geometry operations of the value types. Transforms are
 * built by the factories, chained with operator*, applied to points or rectangles, and undone with
 * getInverse. The functions work on copies and leave their operands unchanged.
 */
#include "vh/base/Types.h"

#include <algorithm>
#include <numbers>

namespace vh {

// Constant arguments to constexpr constructors let these be set before dynamic initialisation, so
// other static initialisers can read them.
const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);

const AffineTransform AffineTransform::IDENTITY{};

Vec2 Vec2::getNormalized() const {
    float len = length();
    // A NaN length also fails this test and gives ZERO.
    return len > 0 ? *this / len : Vec2::ZERO;
}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    // Looks for a gap on either axis; the strict comparisons make touching edges count as overlap.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

// Order matters: translation(10, 0) * scaling(2, 2) sends (1, 1) to (12, 2), while the reverse
// product sends it to (22, 2).
AffineTransform AffineTransform::operator*(const AffineTransform& in) const {
    AffineTransform t;
    t.a = a * in.a + c * in.b;
    t.b = b * in.a + d * in.b;
    t.c = a * in.c + c * in.d;
    t.d = b * in.c + d * in.d;
    t.tx = a * in.tx + c * in.ty + tx;
    t.ty = b * in.tx + d * in.ty + ty;
    return t;
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation or a negative scale can make any corner the outermost, so all four are mapped. A
    // clockwise quarter turn of (0, 0, 2, 1) gives bounds of about (0, -2, 1, 2).
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::getInverse() const {
    float det = a * d - b * c;
    // Guards the divisions below; the test is for exactly zero, so a tiny determinant still yields
    // very large entries.
    if (det == 0) {
        return IDENTITY;
    }
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // The offset is the old one sent through the inverted matrix and negated: scale 2 with tx 10
    // gives scale 0.5 with tx -5, taking 12 back to 1.
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // With y up, a clockwise turn maps (1, 0) to (cos, -sin).
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    AffineTransform t;
    t.a = cs;
    t.b = -sn;
    t.c = sn;
    t.d = cs;
    return t;
}

}  // namespace vh
