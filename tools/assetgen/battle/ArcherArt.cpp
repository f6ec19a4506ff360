// The archer on the wall and the six arrow kinds. Archer frame "playN.png" aims N degrees
// below the horizontal, "play_N.png" N degrees above it. The bow's hand stays near the bow
// origin (image point (84, 54), where the game puts the nocked arrow); the body leans to aim.

#include <cmath>
#include <string>

#include "AssetRegistry.h"
#include "draw/Canvas.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"

namespace {

constexpr int kFrameSide = 128;
constexpr double kBowX = 84;  // bow origin in the image, pixels from the left
constexpr double kBowY = 54;  // pixels from the top
constexpr Colour kTunic{0.22, 0.58, 0.36};
constexpr Colour kHair{0.55, 0.28, 0.12};
constexpr Colour kSkin{0.98, 0.82, 0.68};
constexpr Colour kBoots{0.4, 0.25, 0.14};
constexpr Colour kBowWood{0.62, 0.38, 0.16};
const std::string kPlayerDir = "imgs_480_800/game/player";

// degrees: positive aims downwards (clockwise on screen).
Canvas drawArcher(double degrees) {
    Canvas canvas(kFrameSide, kFrameSide);
    cairo_t* cr = canvas.cr();
    double a = degrees * M_PI / 180;
    double dx = std::cos(a);
    double dy = std::sin(a);
    double shoulderX = kBowX - 22 * dx;
    double shoulderY = kBowY - 22 * dy;
    double hipX = 58;
    double hipY = 94;
    Figure::shadow(cr, 60, 124, 26, 4);
    // Legs and boots, then the tunic from hips to shoulders.
    Figure::limb(cr, hipX + 4, hipY, 70, 118, 8, kTunic.darker(0.45));
    Figure::limb(cr, hipX - 4, hipY, 50, 118, 8, kTunic.darker(0.35));
    Figure::blob(cr, 48, 120, 7, 4, kBoots);
    Figure::blob(cr, 70, 120, 7, 4, kBoots);
    cairo_move_to(cr, hipX - 14, hipY + 6);
    cairo_line_to(cr, hipX + 14, hipY + 6);
    cairo_line_to(cr, shoulderX + 8, shoulderY + 2);
    cairo_line_to(cr, shoulderX - 10, shoulderY - 2);
    cairo_close_path(cr);
    Palette::paintShape(cr, kTunic);
    Figure::limb(cr, hipX - 14, hipY + 2, hipX + 14, hipY + 2, 4, kBoots);
    // Head upright above the shoulders, with a ponytail behind.
    double headX = shoulderX - 4;
    double headY = shoulderY - 15;
    Figure::polygon(
        cr,
        {{headX + 6, headY - 6}, {headX + 22, headY + 2}, {headX + 14, headY + 12}, {headX + 6, headY + 4}},
        kHair);
    Figure::blob(cr, headX, headY, 11, 12, kSkin);
    cairo_new_sub_path(cr);
    cairo_arc(cr, headX, headY - 1, 12, M_PI * 1.05, M_PI * 2.1);
    cairo_close_path(cr);
    Palette::paintShape(cr, kHair);
    Figure::blob(cr, headX + 5, headY + 1, 2, 2.4, Palette::kOutline);
    // Bow: an arc bent towards the target around the bow hand, its string pulled back.
    double bowX = shoulderX + 22 * dx;
    double bowY = shoulderY + 22 * dy;
    double drawX = bowX - 20 * dx;
    double drawY = bowY - 20 * dy;
    double tipA = a - 1.25;
    double tipB = a + 1.25;
    double radius = 28;
    double cx = bowX - radius * 0.55 * dx;
    double cy = bowY - radius * 0.55 * dy;
    double t1x = cx + radius * std::cos(tipA), t1y = cy + radius * std::sin(tipA);
    double t2x = cx + radius * std::cos(tipB), t2y = cy + radius * std::sin(tipB);
    Palette::setColour(cr, Palette::kWhite);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, t1x, t1y);
    cairo_line_to(cr, drawX, drawY);
    cairo_line_to(cr, t2x, t2y);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, radius, tipA, tipB);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, kBowWood);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Arms: the bow arm straight to the grip, the string arm bent back to the draw hand.
    Figure::limb(cr, shoulderX, shoulderY, bowX, bowY, 5, kSkin);
    double elbowX = shoulderX - 6 * dx + 8 * dy;
    double elbowY = shoulderY - 6 * dy - 8 * dx + 6;
    Figure::limb(cr, shoulderX, shoulderY + 2, elbowX, elbowY, 5, kSkin.darker(0.08));
    Figure::limb(cr, elbowX, elbowY, drawX, drawY, 4.5, kSkin.darker(0.08));
    return canvas;
}

struct ArrowLook {
    const char* name;
    Colour shaft;
    Colour head;
    Colour feather;
    double thickness;
};

constexpr ArrowLook kArrows[] = {
    {"arrow00Strength01.png", {0.7, 0.5, 0.3}, {0.85, 0.88, 0.92}, {0.95, 0.95, 0.95}, 3},
    {"arrow01WindAgility01.png", {0.75, 0.9, 0.92}, {0.5, 0.95, 0.95}, {0.3, 0.85, 0.9}, 2.5},
    {"arrow02Charge01.png", {0.75, 0.55, 0.2}, {0.98, 0.92, 0.3}, {0.98, 0.75, 0.2}, 4},
    {"arrow03Toxin01.png", {0.35, 0.45, 0.25}, {0.3, 0.95, 0.3}, {0.5, 0.75, 0.3}, 3},
    {"arrow04Ice01.png", {0.75, 0.88, 0.98}, {0.8, 0.97, 1.0}, {0.55, 0.8, 1.0}, 3},
    {"arrow05Defender01.png", {0.15, 0.3, 0.6}, {0.98, 0.82, 0.3}, {0.2, 0.5, 0.85}, 3.5},
};

Canvas drawArrow(const ArrowLook& look) {
    Canvas canvas(80, 16);
    cairo_t* cr = canvas.cr();
    Figure::polygon(cr, {{3, 2}, {16, 6}, {16, 10}, {3, 14}, {7, 8}}, look.feather);
    Figure::limb(cr, 6, 8, 62, 8, look.thickness, look.shaft);
    Figure::polygon(cr, {{60, 2}, {78, 8}, {60, 14}, {63, 8}}, look.head);
    return canvas;
}

void addArcherFrame(SheetBuilder& sheet, const std::string& name, double degrees) {
    sheet.add(name, drawArcher(degrees));
}

void generateArcher(AssetOutput& out) {
    SheetBuilder down(out, kPlayerDir, "playerpk1", "player");
    for (int d : {0, 2, 4, 6}) {
        addArcherFrame(down, "play" + std::to_string(d) + ".png", d);
    }
    for (int d = 9; d <= 90; d += 3) {
        addArcherFrame(down, "play" + std::to_string(d) + ".png", d);
    }
    for (const ArrowLook& look : kArrows) {
        down.add(look.name, drawArrow(look));
    }
    down.finish();
    SheetBuilder up(out, kPlayerDir, "playerpk2", "player");
    for (int d = 2; d <= 30; d += 2) {
        addArcherFrame(up, "play_" + std::to_string(d) + ".png", -d);
    }
    for (int d = 33; d <= 90; d += 3) {
        addArcherFrame(up, "play_" + std::to_string(d) + ".png", -d);
    }
    up.finish();
}

}  // namespace

ASSETGEN_MODULE(generateArcher);
