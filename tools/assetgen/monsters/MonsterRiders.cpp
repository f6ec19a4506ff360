// The wolf riders, wolf captain (kind 7) and wolf knight (kind 8), and the shaman (kind 9).
// Riders: the orc's torso and the wolf's back fill the hit rectangle together.

#include <algorithm>
#include <cmath>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "monsters/MonsterArt.h"
#include "monsters/MonsterBeastParts.h"
#include "monsters/OrcFigure.h"
#include "output/AssetOutput.h"

namespace {

// Counted from 1. Wolf and rider poses both use it, so bite and weapon land on the same frame.
constexpr int kHitFrame = 5;
constexpr Colour kCaptainArmour{0.78, 0.18, 0.16};
constexpr Colour kBlackWolf{0.25, 0.24, 0.28};
constexpr Colour kGreyWolf{0.6, 0.62, 0.66};
constexpr Colour kKnightArmour{0.55, 0.6, 0.68};
constexpr Colour kOrcGreen{0.45, 0.68, 0.3};
constexpr Colour kRobe{0.5, 0.26, 0.62};
constexpr Colour kBone{0.93, 0.9, 0.8};
constexpr Colour kHaft{0.5, 0.32, 0.17};
constexpr Colour kSpell{0.75, 0.45, 1.0};
// Shared by the generator and the halo's edge test in paintShaman, which would cut or shrink the
// halo wrongly if the two sizes differed.
constexpr int kShamanWidth = 150;  // frame size, pixels
constexpr int kShamanHeight = 220;
constexpr double kOrbRadius = 12;  // the skull on the staff, pixels

// Drawn with the grip at the origin and the blade along +x. The second curve returns below the
// first, so the blade narrows to a point at (60, 6).
void scimitar(cairo_t* cr) {
    Figure::limb(cr, -6, 0, 6, 0, 6, kHaft);
    Figure::polygon(cr, {{6, -9}, {10, -9}, {10, 9}, {6, 9}}, Palette::kGold);
    cairo_move_to(cr, 10, -4);
    cairo_curve_to(cr, 30, -8, 48, -4, 60, 6);
    cairo_curve_to(cr, 44, 4, 28, 5, 10, 4);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kSteel);
}

// Short enough for the strike to stay inside the knight's narrow frame.
void lance(cairo_t* cr) {
    Figure::limb(cr, -26, 0, 44, 0, 5, kHaft);
    Figure::polygon(cr, {{42, -6}, {62, 0}, {42, 6}}, Palette::kSteel);
    Figure::polygon(cr, {{30, -2}, {38, -12}, {40, -2}}, Palette::kFire);
}

// A rider's frame: the wolf below, the orc on its back; both lean into the blow.
void paintRider(cairo_t* cr, const MonsterFrame& f, const HitBox& rider, double wolfX, double wolfY,
                double footY, double wolfScale, const Colour& fur, const OrcLook& look,
                const OrcFigure::Weapon& weapon) {
    BeastPose beast = BeastPose::of(f, kHitFrame);
    OrcPose orc = OrcPose::of(f, kHitFrame);
    // The rider takes the wolf's bob in place of its own; this has to happen before drawRiding
    // reads the pose.
    orc.bob = beast.bob;
    Figure::shadow(cr, wolfX, footY, 70 * wolfScale, 7);
    cairo_save(cr);
    if (beast.fall > 0) {
        // Smoothstep starts and ends the fall gently: a quarter of the way through it gives about
        // 0.16, halfway 0.5, and at the end 1.
        double eased = beast.fall * beast.fall * (3 - 2 * beast.fall);
        // The pivot is the ground under the wolf, so the squash to 65% height keeps the paws down.
        // The squash applies before the turn of up to 0.3 radians clockwise, and both cover wolf
        // and rider alike.
        cairo_translate(cr, wolfX, footY);
        cairo_rotate(cr, 0.3 * eased);
        cairo_scale(cr, 1, 1 - 0.35 * eased);
        cairo_translate(cr, -wolfX, -footY);
    }
    // This inner save confines the wolf's scale; the rider is drawn at full size after it is
    // undone.
    cairo_save(cr);
    cairo_translate(cr, wolfX, wolfY);
    cairo_scale(cr, wolfScale, wolfScale);
    // The foot height is divided by the scale because the context multiplies it back. For the
    // captain, 59 / 1.2 is about 49.2, which lands 59 pixels below the wolf's centre. With the
    // body fixed at 0, the lunge moves only the wolf's head.
    MonsterBeastParts::wolfBody(cr, 0, 0, (footY - wolfY) / wolfScale, fur, beast);
    cairo_restore(cr);
    // Drawn after the wolf so that the orc sits over its back, with the seat 10 scaled pixels
    // above the wolf's centre: 12 for the captain, 9.5 for the knight.
    OrcFigure::drawRiding(cr, rider, wolfY - 10 * wolfScale, look, orc, weapon);
    cairo_restore(cr);
}

void paintWolfCaptain(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    // The rider is narrower than the hit rectangle, which also takes in the wolf: 56 of 96 pixels.
    HitBox rider{b.left + 22, b.top, b.right - 18, b.bottom};
    OrcLook look{kOrcGreen.darker(0.1),     kCaptainArmour, kCaptainArmour.darker(0.4), 1.2, true,
                 kCaptainArmour.darker(0.2)};
    // A red pennant on the captain's back marks the rank (in the space above the hit box).
    double sway = f.action == MonsterAction::Run ? 4 * std::sin(f.cycle()) : 0;
    // The pennant is drawn outside paintRider's fall, so it sinks by itself: over the six death
    // frames it drops 12 pixels a frame, 60 in all.
    double fall = f.action == MonsterAction::Death ? f.progress() : 0;
    cairo_save(cr);
    cairo_translate(cr, 0, 60 * fall);
    // The pole goes in before the rider, whose body then covers its lower end.
    Figure::limb(cr, rider.right - 6, b.bottom - 20, rider.right + 4, b.top - 64, 4, kHaft);
    Figure::polygon(
        cr,
        {{rider.right + 4, b.top - 64}, {rider.right + 34 + sway, b.top - 54}, {rider.right + 4, b.top - 40}},
        kCaptainArmour);
    cairo_restore(cr);
    paintRider(cr, f, rider, b.centreX() + 4, b.bottom + 16, b.bottom + 75, 1.2, kBlackWolf, look, scimitar);
}

void paintWolfKnight(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    // The box ends 32 pixels above the hit rectangle's bottom, leaving that strip to the wolf,
    // whose centre is 12 pixels above the same edge.
    HitBox rider{b.left + 36, b.top, b.right - 24, b.bottom - 32};
    OrcLook look{kOrcGreen, kKnightArmour, kKnightArmour.darker(0.4), 1.0, true};
    paintRider(cr, f, rider, b.centreX() + 2, b.bottom - 12, b.bottom + 24, 0.95, kGreyWolf, look, lance);
}

// The shaman: a robed orc with a pointed hood and a skull staff whose orb flares on the cast.
void paintShaman(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    OrcPose pose = OrcPose::of(f, kHitFrame);
    double footY = b.bottom + 16;
    // The orb gathers light through the wind-up, flares on the cast and fades after it.
    double glow = 0;
    if (f.action == MonsterAction::Attack) {
        double s = f.strike(kHitFrame);
        // Wind-up gives 0.25 to 1. The blow's -1 becomes 1.4, brighter than the wind-up's peak,
        // and the eight frames after it fade evenly to 0.
        glow = s >= 0 ? s : -1.4 * s;
    }
    Figure::shadow(cr, b.centreX(), footY, 42, 6);
    cairo_save(cr);
    OrcFigure::fallBack(cr, b.centreX() + 10, footY, pose.fall, 1.45);
    double cx = b.centreX();
    // Both lower corners move by the same amount in opposite directions, so the hem narrows on a
    // positive stride and widens on a negative one.
    double sway = pose.stride * 6;
    cairo_move_to(cr, cx - b.width() * 0.3, b.top + b.height() * 0.35 + pose.bob);
    cairo_line_to(cr, cx + b.width() * 0.32, b.top + b.height() * 0.35 + pose.bob);
    cairo_line_to(cr, cx + b.width() * 0.5 - sway, footY - 2);
    cairo_line_to(cr, cx - b.width() * 0.5 + sway, footY - 2);
    cairo_close_path(cr);
    Palette::paintShape(cr, kRobe);
    OrcLook look{kOrcGreen.mix(Palette::kSky, 0.2), kRobe.darker(0.1), kRobe, 1.0, false};
    // Only the upper part of the box is used for the orc, because the robe drawn before it fills
    // the rest down to the feet.
    HitBox body{b.left + 8, b.top + 8, b.right - 8, b.top + b.height() * 0.62};
    // Captures the pose and glow by reference, which holds because drawRiding is given it below,
    // while both are still in scope.
    auto staff = [&](cairo_t* c) {
        // Held upright whatever the arm does: undo the weapon direction.
        cairo_rotate(c, -pose.weaponAngle);
        // With the rotation undone, y is the staff's length: it reaches 50 pixels below the hand
        // and 70 above, and the skull sits on top at -82.
        Figure::limb(c, 0, 50, 0, -70, 6, kHaft);
        Figure::blob(c, 0, -82, kOrbRadius, kOrbRadius - 1, kBone);
        Figure::blob(c, -4, -84, 3, 3, Palette::kOutline);
        Figure::blob(c, 4, -84, 3, 3, Palette::kOutline);
        if (glow > 0) {
            // The halo stops at the frame's edges rather than being cut by them.
            double orbX = 0;
            double orbY = -82;
            // The frame's edges are in image pixels while the orb is in the hand's space, so its
            // centre has to be converted before the two are compared.
            cairo_user_to_device(c, &orbX, &orbY);
            // Distance from the orb to the nearest of the four edges; it is negative when the
            // orb's centre is outside the frame.
            double room = std::min({orbX, orbY, kShamanWidth - orbX, kShamanHeight - orbY});
            // At the flare, glow 1.4 asks for 44.8 pixels and room may cut that down. The outer
            // max keeps the halo at least as large as the skull, so a small or negative room
            // cannot give an invalid radius.
            double radius = std::max(kOrbRadius, std::min(14 + 22 * glow, room));
            cairo_pattern_t* halo = cairo_pattern_create_radial(0, -82, 2, 0, -82, radius);
            cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.9);
            cairo_pattern_add_color_stop_rgba(halo, 0.4, kSpell.r, kSpell.g, kSpell.b, 0.7);
            // The last stop keeps the spell's colour and drops only the alpha, so the halo fades
            // out exactly where the arc below ends.
            cairo_pattern_add_color_stop_rgba(halo, 1, kSpell.r, kSpell.g, kSpell.b, 0);
            cairo_set_source(c, halo);
            cairo_arc(c, 0, -82, radius, 0, 2 * M_PI);
            cairo_fill(c);
            // The context holds its own reference to the pattern until its source changes; this
            // releases the one from creation.
            cairo_pattern_destroy(halo);
        }
    };
    OrcFigure::drawRiding(cr, body, body.bottom, look, pose, staff);
    // Pointed hood over the head.
    double r = std::min(body.width() * 0.3, body.height() * 0.24);
    double hx = body.centreX() - r * 0.15;
    double hy = body.top + r + pose.bob;
    // The peak rises 3.2 r above the head's centre, about 49 pixels here, and leans back to the
    // right. It is drawn after the orc so that it covers the head.
    Figure::polygon(
        cr, {{hx - r * 1.2, hy - r * 0.2}, {hx + r * 0.4, hy - r * 3.2}, {hx + r * 1.3, hy - r * 0.1}},
        kRobe.darker(0.15));
    cairo_restore(cr);
}

void generateWolfCaptain(AssetOutput& out) {
    std::string dir = "imgs_480_800/game/wolfCaptain";
    std::vector<MonsterSeries> series = {
        {"wolfCaptainRun", MonsterAction::Run, {{dir, "wolfCaptain", 12}}},
        {"wolfCaptainAttack", MonsterAction::Attack, {{dir, "wolfCaptain", 9}}},
        {"wolfCaptainDeath",
         MonsterAction::Death,
         {{dir, "wolfCaptain", 2}, {dir, "wolfcaptionsdeath03p", 4}}},
    };
    MonsterArt(190, 260, 54, 40, 80, 85).write(out, series, paintWolfCaptain);
}

void generateWolfKnight(AssetOutput& out) {
    std::string dir = "imgs_480_800/game/wolfKnight";
    std::vector<MonsterSeries> series = {
        {"wolfKnightRun", MonsterAction::Run, {{dir, "wolfKnight", 12}}},
        {"wolfKnightAttack", MonsterAction::Attack, {{dir, "wolfKnight", 9}}},
        {"wolfKnightDeath", MonsterAction::Death, {{dir, "wolfKnight", 7}}},
    };
    MonsterArt(150, 160, 10, 34, 35, 30).write(out, series, paintWolfKnight);
}

void generateShaman(AssetOutput& out) {
    // This folder ends with a slash because each action adds its own subfolder name.
    std::string dir = "imgs_480_800/game/shaman/";
    std::vector<MonsterSeries> series = {
        {"shamanRun", MonsterAction::Run, {{dir + "run", "shamanrun", 12}}},
        {"shamanAttack",
         MonsterAction::Attack,
         {{dir + "attack", "shamanattack1", 6}, {dir + "attack", "shamanAttack07p", 7}}},
        {"shamanDeath", MonsterAction::Death, {{dir + "death", "shamandeath", 11}}},
    };
    // The hit rectangle is 79 x 115 pixels. The attack's two runs make 13 frames, and the cast on
    // frame 5 falls in the first.
    MonsterArt(kShamanWidth, kShamanHeight, 26, 45, 80, 25).write(out, series, paintShaman);
}

}  // namespace

// Passes the three generators on for registration, as they are local to this file.
ASSETGEN_MODULE(generateWolfCaptain);
ASSETGEN_MODULE(generateWolfKnight);
ASSETGEN_MODULE(generateShaman);
