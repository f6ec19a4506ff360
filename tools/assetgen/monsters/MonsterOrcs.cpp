// The orc foot soldiers: knife soldier (kind 3), axe soldier (kind 5) and shield soldier
// (kind 6). They face left; torso and head fill the hit rectangle, legs stand below it.

#include <cmath>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "monsters/MonsterArt.h"
#include "monsters/OrcFigure.h"
#include "output/AssetOutput.h"

namespace {

// Counted from 1, as MonsterFrame::strike expects: the blow is index 4 for all three soldiers,
// although their attacks have 7, 9 and 7 frames.
constexpr int kHitFrame = 5;
constexpr Colour kOrcGreen{0.45, 0.68, 0.3};
constexpr Colour kDarkOrc{0.36, 0.55, 0.27};
constexpr Colour kLeather{0.62, 0.42, 0.25};
constexpr Colour kIron{0.5, 0.53, 0.58};
constexpr Colour kCloth{0.38, 0.3, 0.45};
constexpr Colour kHaft{0.5, 0.32, 0.17};

std::vector<MonsterSeries> soldierSeries(const std::string& stem, int run, int attack, int death) {
    std::string dir = "imgs_480_800/game/" + stem;
    return {
        {stem + "Run", MonsterAction::Run, {{dir, stem, run}}},
        {stem + "Attack", MonsterAction::Attack, {{dir, stem, attack}}},
        {stem + "Death", MonsterAction::Death, {{dir, stem, death}}},
    };
}

// Weapons are drawn about the origin, where the grip is, and point along +x. They are handed to
// OrcFigure::drawStanding as functions, so they hold no frame positions of their own.
void knife(cairo_t* cr) {
    Figure::limb(cr, -6, 0, 6, 0, 6, kHaft);
    Figure::polygon(cr, {{6, -8}, {10, -8}, {10, 8}, {6, 8}}, Palette::kGold);
    Figure::polygon(cr, {{10, -4}, {44, -2}, {50, 1}, {10, 4}}, Palette::kSteel);
}

void greatAxe(cairo_t* cr) {
    // Drawn a little under full size so that the blade stays inside the frame on the blow.
    cairo_scale(cr, 0.85, 0.85);
    // Lengths from here on are before the 0.85 scale: the blade's corners at x = 60 end up 51 from
    // the grip.
    Figure::limb(cr, -34, 0, 46, 0, 7, kHaft);
    cairo_move_to(cr, 30, -3);
    cairo_curve_to(cr, 34, -26, 52, -34, 60, -30);
    // The cutting edge runs between the two corners and bows slightly towards the haft; the curves
    // before and after it mirror each other about the haft.
    cairo_curve_to(cr, 54, -14, 54, 14, 60, 30);
    cairo_curve_to(cr, 52, 34, 34, 26, 30, 3);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kSteel);
}

void mace(cairo_t* cr) {
    Figure::limb(cr, -4, 0, 26, 0, 6, kHaft);
    Figure::blob(cr, 32, 0, 9, 9, kIron);
    for (int i = 0; i < 6; ++i) {
        // Six spikes, 60 degrees apart. Their bases sit at radius 8, inside the ball's 9, so no
        // gap shows, and the tips at 15 stand out by 6.
        double a = i * M_PI / 3;
        Figure::polygon(cr,
                        {{32 + 8 * std::cos(a - 0.3), 8 * std::sin(a - 0.3)},
                         {32 + 15 * std::cos(a), 15 * std::sin(a)},
                         {32 + 8 * std::cos(a + 0.3), 8 * std::sin(a + 0.3)}},
                        kIron.darker(0.2));
    }
}

// Layers go from the outside in: the second disc leaves a rim from 0.78 to 1 of the radius, and
// the eight rivets at 0.88 sit near its middle.
void roundShield(cairo_t* cr, double cx, double cy, double radius) {
    Figure::blob(cr, cx, cy, radius, radius, kIron);
    Figure::blob(cr, cx, cy, radius * 0.78, radius * 0.78, kIron.lighter(0.12));
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        Figure::blob(cr, cx + radius * 0.88 * std::cos(a), cy + radius * 0.88 * std::sin(a), 2.5, 2.5,
                     kIron.darker(0.4));
    }
    Figure::blob(cr, cx, cy, radius * 0.25, radius * 0.25, Palette::kGold);
}

void paintKnifeSoldier(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    OrcPose pose = OrcPose::of(f, kHitFrame);
    // Feet stand below the hit rectangle: with the bottom inset of 54, this leaves 10 pixels of
    // frame under them.
    double footY = b.bottom + 44;
    Figure::shadow(cr, b.centreX(), footY, 40, 6);
    cairo_save(cr);
    // The fall has to be set before the figure is drawn, and inside the save, so that the shadow
    // drawn above stays on the ground.
    OrcFigure::fallBack(cr, b.centreX() + 10, footY, pose.fall, 1.15);
    OrcLook look{kOrcGreen, kLeather, kCloth, 1.0, false};
    OrcFigure::drawStanding(cr, b, footY, look, pose, knife);
    cairo_restore(cr);
}

void paintAxeSoldier(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    OrcPose pose = OrcPose::of(f, kHitFrame);
    // The offset goes with the bottom inset of 72 and again leaves 10 pixels under the feet.
    double footY = b.bottom + 62;
    Figure::shadow(cr, b.centreX(), footY, 48, 7);
    cairo_save(cr);
    OrcFigure::fallBack(cr, b.centreX() + 12, footY, pose.fall, 1.15);
    OrcLook look{kDarkOrc, kIron, kLeather.darker(0.3), 1.3, true, kIron.darker(0.1)};
    OrcFigure::drawStanding(cr, b, footY, look, pose, greatAxe);
    cairo_restore(cr);
}

void paintShieldSoldier(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    OrcPose pose = OrcPose::of(f, kHitFrame);
    double footY = b.bottom + 14;
    Figure::shadow(cr, b.centreX(), footY, 44, 6);
    cairo_save(cr);
    OrcFigure::fallBack(cr, b.centreX() + 8, footY, pose.fall, 1.2);
    HitBox body = b;
    // A shorter torso box leaves more room for the legs, as footY still comes from the full box:
    // of 112 pixels, about 81 are kept. It is a copy because the shield below is placed by the
    // full box.
    body.bottom = b.top + b.height() * 0.72;
    OrcLook look{kOrcGreen.darker(0.1), kLeather.darker(0.2), kCloth, 1.1, true};
    OrcFigure::drawStanding(cr, body, footY, look, pose, mace);
    // The shield covers the body; it is pushed forward on the blow.
    double push = f.action == MonsterAction::Attack && f.strike(kHitFrame) < 0 ? -8 : 0;
    // Drawn last to cover torso and arm, but inside the save so that it falls with the body. The
    // push is 8 pixels to the left while strike is negative: in the 7-frame attack that is frames
    // 5 and 6, and frame 7 is back at rest.
    roundShield(cr, b.centreX() - 6 + push, b.top + b.height() * 0.55 + pose.bob, b.width() * 0.5);
    cairo_restore(cr);
}

// The insets leave a hit rectangle of 74 x 81 pixels; the wide right inset keeps the figure left
// of the middle.
void generateKnifeSoldier(AssetOutput& out) {
    MonsterArt(180, 190, 16, 90, 55, 54)
        .write(out, soldierSeries("knifeSoldier", 9, 7, 7), paintKnifeSoldier);
}

void generateAxeSoldier(AssetOutput& out) {
    MonsterArt(210, 210, 37, 93, 52, 72).write(out, soldierSeries("axeSoldier", 9, 9, 9), paintAxeSoldier);
}

// The counts are in the order run, attack, death, so the fall takes 11 frames here.
void generateShieldSoldier(AssetOutput& out) {
    MonsterArt(150, 150, 42, 39, 18, 20)
        .write(out, soldierSeries("shieldSoldier", 10, 7, 11), paintShieldSoldier);
}

}  // namespace

// Hands each generator over for registration; they are otherwise local to this file.
ASSETGEN_MODULE(generateKnifeSoldier);
ASSETGEN_MODULE(generateAxeSoldier);
ASSETGEN_MODULE(generateShieldSoldier);
