// The boss (kind 10): a huge horned ogre. Its actions are a walk, a long rock throw, a
// head-down charge, a stomp, and a fall. The hit rectangle holds its belly and chest; arms and
// the rock reach out to the left, legs stand below.

#include <cmath>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "monsters/MonsterArt.h"
#include "monsters/MonsterBeastParts.h"
#include "output/AssetOutput.h"

namespace {

constexpr int kThrowFrame = 23;     // 1-based throw frame on which the rock leaves the hand
constexpr int kStompFrame = 4;      // 1-based stomp frame on which the foot lands
constexpr double kFallAngle = 1.4;  // radians the body turns (backwards) by the last death frame
constexpr Colour kOgreSkin{0.66, 0.42, 0.38};
constexpr Colour kHorn{0.95, 0.9, 0.78};
constexpr Colour kLoincloth{0.36, 0.26, 0.18};
constexpr Colour kRock{0.55, 0.54, 0.52};

struct BossPose {
    double stride = 0;             // -1..1
    double bob = 0;                // pixels, negative up
    double lean = 0;               // radians, negative leans forward (left)
    double armAngle = 0.6 * M_PI;  // front arm direction (cairo radians)
    bool rock = false;             // holding the rock
    double footLift = 0;           // front foot raised, pixels
    double dust = 0;               // stomp dust, 0..1
    double fall = 0;               // 0..1
};

BossPose poseFor(const MonsterFrame& f) {
    BossPose p;
    switch (f.action) {
        case MonsterAction::Run:
            p.stride = std::sin(f.cycle());
            p.bob = -5 * std::abs(std::cos(f.cycle()));
            break;
        case MonsterAction::Attack: {
            // Pick the rock up, heave it beside the head, throw on kThrowFrame, recover. The heave
            // stops short of straight up: the head is already close to the top of the frame.
            double s = f.strike(kThrowFrame);
            p.rock = f.index < kThrowFrame - 1;
            p.armAngle = s >= 0 ? 0.6 * M_PI + 0.6 * M_PI * s : 0.6 * M_PI + 0.35 * M_PI * -s;
            p.lean = s >= 0 ? 0.08 * s : -0.2 * -s;
            break;
        }
        case MonsterAction::Skill:
            p.stride = std::sin(f.cycle());
            p.lean = -0.35;
            p.bob = 8;
            p.armAngle = 0.75 * M_PI;
            break;
        case MonsterAction::Skill2: {
            int hit = kStompFrame - 1;
            p.footLift = f.index < hit ? 40.0 * (f.index + 1) / hit : 0;
            p.dust = f.index >= hit ? 1.0 - 0.3 * (f.index - hit) : 0;
            p.armAngle = 0.35 * M_PI;
            p.lean = f.index < hit ? 0.08 : -0.05;
            break;
        }
        case MonsterAction::Death:
            p.fall = f.progress();
            break;
    }
    return p;
}

void horn(cairo_t* cr, double x, double y, double dir) {
    cairo_move_to(cr, x - 8, y);
    cairo_curve_to(cr, x - 10 + dir * 6, y - 30, x + dir * 20, y - 44, x + dir * 34, y - 48);
    cairo_curve_to(cr, x + dir * 18, y - 34, x + 8, y - 22, x + 10, y);
    cairo_close_path(cr);
    Palette::paintShape(cr, kHorn);
}

void paintBoss(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    BossPose p = poseFor(f);
    double footY = b.bottom + 100;
    double cx = b.centreX();
    Figure::shadow(cr, cx, footY, 120, 12);
    if (p.dust > 0) {
        for (int i = 0; i < 7; ++i) {
            double x = cx - 90 + i * 30;
            Figure::blob(cr, x, footY - 6 - 10 * std::sin(i * 1.3), 18 * p.dust + 4, 10 * p.dust + 3,
                         Palette::kStone.lighter(0.4));
        }
    }
    cairo_save(cr);
    if (p.fall > 0) {
        // Topples backwards over the back heel until it lies on its back.
        double eased = p.fall * p.fall * (3 - 2 * p.fall);
        double heelX = cx + 50;
        cairo_translate(cr, heelX, footY);
        cairo_rotate(cr, kFallAngle * eased);
        cairo_translate(cr, -heelX, -footY);
    }
    double hipY = b.bottom - 10 + p.bob;
    double swing = p.stride * 36;
    // Legs: back leg, then front leg (which may be lifted for the stomp).
    Figure::limb(cr, cx + 24, hipY, cx + 30 - swing, footY - 14, 40, kOgreSkin.darker(0.25));
    Figure::blob(cr, cx + 22 - swing, footY - 10, 28, 12, kOgreSkin.darker(0.4));
    Figure::limb(cr, cx - 26, hipY, cx - 30 + swing, footY - 14 - p.footLift, 42, kOgreSkin);
    Figure::blob(cr, cx - 40 + swing, footY - 10 - p.footLift, 30, 13, kOgreSkin.darker(0.3));
    cairo_save(cr);
    cairo_translate(cr, cx, hipY);
    cairo_rotate(cr, p.lean);
    cairo_translate(cr, -cx, -hipY);
    // Back arm, torso, belly, loincloth.
    Figure::limb(cr, cx + 50, b.top + 60 + p.bob, cx + 70, b.top + 150 + p.bob, 30, kOgreSkin.darker(0.3));
    Figure::blob(cr, cx, b.centreY() + p.bob, b.width() * 0.55, b.height() * 0.52, kOgreSkin);
    Figure::blob(cr, cx - 12, b.centreY() + 30 + p.bob, b.width() * 0.34, b.height() * 0.26,
                 kOgreSkin.lighter(0.15));
    Figure::polygon(cr,
                    {{cx - 70, hipY - 14},
                     {cx + 70, hipY - 14},
                     {cx + 50, hipY + 40},
                     {cx, hipY + 26},
                     {cx - 56, hipY + 42}},
                    kLoincloth);
    Figure::limb(cr, cx - 80, hipY - 14, cx + 80, hipY - 14, 10, kLoincloth.darker(0.3));
    Figure::blob(cr, cx - 10, hipY - 14, 11, 10, kHorn);
    // Head at the top left of the body, horns up.
    double hx = b.left + 4;
    double hy = b.top + 18 + p.bob;
    horn(cr, hx + 30, hy - 22, 1);
    horn(cr, hx - 14, hy - 20, -1);
    Figure::blob(cr, hx + 8, hy, 40, 36, kOgreSkin);
    Figure::blob(cr, hx - 20, hy + 14, 16, 13, kOgreSkin.lighter(0.1));
    Figure::polygon(cr, {{hx - 30, hy + 20}, {hx - 38, hy + 2}, {hx - 24, hy + 18}}, kHorn);
    Figure::polygon(cr, {{hx - 6, hy + 22}, {hx - 10, hy + 4}, {hx + 2, hy + 20}}, kHorn);
    MonsterBeastParts::eyes(cr, hx - 10, hy - 8, 8, p.fall > 0.3);
    // Front arm with the fist (and the rock while it is held).
    double sx = b.left + 50;
    double sy = b.top + 60 + p.bob;
    double handX = sx + 105 * std::cos(p.armAngle);
    double handY = sy + 105 * std::sin(p.armAngle);
    Figure::limb(cr, sx, sy, handX, handY, 34, kOgreSkin);
    if (p.rock) {
        Figure::blob(cr, handX, handY - 8, 34, 30, kRock);
        Figure::blob(cr, handX - 10, handY - 18, 10, 8, kRock.lighter(0.25));
    }
    Figure::blob(cr, handX, handY, 20, 18, kOgreSkin.darker(0.1));
    cairo_restore(cr);
    cairo_restore(cr);
}

void generateBoss(AssetOutput& out) {
    std::string dir = "imgs_480_800/game/boss1";
    std::vector<MonsterSeries> series = {
        {"boss1Run", MonsterAction::Run, {{dir, "boss1run", 10}}},
        {"boss1Attack0_",
         MonsterAction::Attack,
         {{dir + "/attack0", "boss1attack1", 9},
          {dir + "/attack0", "boss1attack2", 9},
          {dir + "/attack0", "boss1attack3", 9}}},
        {"boss1Attack1_", MonsterAction::Skill, {{dir + "/attack1", "bossattack11", 5}}},
        {"boss1Attack2_", MonsterAction::Skill2, {{dir + "/attack2", "boss1attack21", 5}}},
        {"boss1Death", MonsterAction::Death, {{dir, "boss1death", 5}}},
    };
    MonsterArt(400, 360, 162, 75, 69, 123).write(out, series, paintBoss);
}

}  // namespace

ASSETGEN_MODULE(generateBoss);
