// The title screen's loose images ("imgs_480_800/cover"): the dusk background with the castle
// wall, the logo in both languages, the start button in both languages with the turning rune
// ring behind it and the ornament over its lower half, and the strip behind the music and
// sound switches at the left edge.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"

namespace {

// Everything in these pictures is laid out in fixed pixels, so most positions below hold only for
// the canvas size they were chosen for.
constexpr const char* kDir = "imgs_480_800/cover";
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
// The wall fills the 170 pixels between this line and kGroundTop. Ridges and towers also run down
// to kGroundTop, so moving either value shifts several layers together.
constexpr double kWallTop = 470;  // pixels from the top
constexpr double kGroundTop = 640;
constexpr Colour kStartRed{0.86, 0.3, 0.12};

// A tiny seeded generator for scattering stars and grass; each picture makes its own.
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : state(seed) {}
    // Steps a linear congruential sequence that wraps modulo 2^32 through unsigned arithmetic,
    // then drops the low 8 bits, which repeat soonest. The 24 bits left are divided by 2^24, so
    // the result can be 0 but never reaches 1. The same seed gives the same series, so a picture's
    // scatter is repeatable.
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }

  private:
    uint32_t state;
};

void sky(cairo_t* cr) {
    cairo_pattern_t* dusk = cairo_pattern_create_linear(0, 0, 0, kGroundTop);
    cairo_pattern_add_color_stop_rgb(dusk, 0, 0.12, 0.1, 0.3);
    cairo_pattern_add_color_stop_rgb(dusk, 0.5, 0.55, 0.3, 0.5);
    cairo_pattern_add_color_stop_rgb(dusk, 0.8, 0.98, 0.6, 0.4);
    cairo_pattern_add_color_stop_rgb(dusk, 1, 1.0, 0.78, 0.5);
    cairo_set_source(cr, dusk);
    cairo_paint(cr);
    cairo_pattern_destroy(dusk);
    Scatter scatter(7);
    for (int i = 0; i < 60; ++i) {
        // Each star takes three numbers from one sequence, in the order x, y, radius. An extra
        // draw or another order would rearrange the stars.
        const double x = scatter.next() * kScreenW;
        const double y = scatter.next() * 250;
        const double r = 0.8 + scatter.next() * 1.6;
        Palette::ellipse(cr, x, y, r, r);
        // Stars fade towards the horizon: opacity is 0.9 at the top edge, 0.65 at y 125 and close
        // to 0.4 near y 250.
        Palette::setColour(cr, Palette::kWhite, 0.4 + 0.5 * (1 - y / 250));
        cairo_fill(cr);
    }
    UiPainter::glow(cr, 720, 520, 320, Colour{1.0, 0.85, 0.5}, 0.8);
    Palette::ellipse(cr, 720, 520, 60, 60);
    Palette::setColour(cr, Colour{1.0, 0.93, 0.7});
    cairo_fill(cr);
    for (const auto& c : {std::array<double, 3>{180, 170, 160}, {560, 120, 200}, {860, 230, 150}}) {
        Palette::ellipse(cr, c[0], c[1], c[2], c[2] * 0.16);
        Palette::setColour(cr, Colour{0.98, 0.7, 0.75}, 0.35);
        cairo_fill(cr);
    }
}

// The ridge is the sum of two sine waves. The factor on height stays between 0.1 and 1, so baseY
// 470 with height 200 keeps the ridge between y 270 and 450. A different wave value shifts both
// sines, so two ranges do not look alike. The shape is closed along kGroundTop, which puts its
// foot behind the wall.
void mountains(cairo_t* cr, double baseY, double height, double wave, const Colour& colour) {
    cairo_move_to(cr, 0, kGroundTop);
    for (int x = 0; x <= kScreenW; x += 8) {
        const double y = baseY - height * (0.55 + 0.3 * std::sin(x * 0.011 + wave) +
                                           0.15 * std::sin(x * 0.037 + 2 * wave));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kScreenW, kGroundTop);
    cairo_close_path(cr);
    Palette::setColour(cr, colour);
    cairo_fill(cr);
}

// Adds merlons to the current path and paints nothing, so the caller fills them together with its
// body rectangle. Merlons and gaps are equally wide. Each block reaches 1 pixel below top to
// overlap the body, and the loop bound keeps a block from starting in the last pixel.
void crenellations(cairo_t* cr, double x0, double x1, double top, double merlon) {
    for (double x = x0; x < x1 - 1; x += merlon * 2) {
        cairo_rectangle(cr, x, top - merlon * 0.8, merlon, merlon * 0.8 + 1);
    }
}

// cx is the middle line and top the body's upper edge. The roof starts level with the merlons'
// upper edge and is 10 pixels wider on each side. With top 300 and width 120 its tip is at y 168
// and the flagpole ends at y 128.
void tower(cairo_t* cr, double cx, double top, double width) {
    const Colour lit = Palette::kStone.mix(Colour{1.0, 0.7, 0.5}, 0.25);
    cairo_rectangle(cr, cx - width / 2, top, width, kGroundTop - top);
    // A seventh of the width gives four merlons and three gaps, so the battlement begins and ends
    // with a merlon.
    crenellations(cr, cx - width / 2, cx + width / 2, top, width / 7);
    Palette::paintShape(cr, lit, 3);
    cairo_move_to(cr, cx - width / 2 - 10, top - width / 7 * 0.8);
    cairo_line_to(cr, cx, top - width * 1.1);
    cairo_line_to(cr, cx + width / 2 + 10, top - width / 7 * 0.8);
    cairo_close_path(cr);
    Palette::paintShape(cr, UiPainter::kRibbonRed, 3);
    // Flag on the spire.
    const double poleTop = top - width * 1.1 - 40;
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx, top - width * 1.1);
    cairo_line_to(cr, cx, poleTop);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, poleTop);
    cairo_curve_to(cr, cx + 20, poleTop - 6, cx + 30, poleTop + 10, cx + 48, poleTop + 4);
    cairo_line_to(cr, cx + 36, poleTop + 14);
    cairo_line_to(cr, cx + 48, poleTop + 26);
    cairo_curve_to(cr, cx + 30, poleTop + 30, cx + 20, poleTop + 16, cx, poleTop + 22);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kGold, 2);
    // Windows glowing in the dusk.
    for (double y = top + 40; y < kWallTop - 20; y += 60) {
        Palette::roundedRect(cr, cx - 8, y, 16, 26, 8);
        Palette::setColour(cr, Colour{1.0, 0.8, 0.35});
        cairo_fill_preserve(cr);
        Palette::outline(cr, 2);
        cairo_new_path(cr);
    }
}

void castleWall(cairo_t* cr) {
    const Colour lit = Palette::kStone.mix(Colour{1.0, 0.7, 0.5}, 0.2);
    cairo_rectangle(cr, 0, kWallTop, kScreenW, kGroundTop - kWallTop);
    crenellations(cr, 0, kScreenW, kWallTop, 30);
    Palette::paintShape(cr, lit, 3);
    Palette::setColour(cr, lit.darker(0.35));
    cairo_set_line_width(cr, 1.5);
    // Six courses of 28 pixels cover 168 of the wall's 170. Odd rows start half a brick, 30
    // pixels, further right, so upright joints do not line up from one row to the next.
    for (int row = 0; row < 6; ++row) {
        const double y = kWallTop + row * 28;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kScreenW, y);
        for (double x = (row % 2) * 30; x < kScreenW; x += 60) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 28);
        }
    }
    cairo_stroke(cr);
    tower(cr, 110, 300, 120);
    tower(cr, 930, 330, 110);
}

void ground(cairo_t* cr) {
    cairo_rectangle(cr, 0, kGroundTop, kScreenW, kScreenH - kGroundTop);
    UiPainter::fillVertical(cr, kGroundTop, kScreenH - kGroundTop, Colour{0.3, 0.45, 0.2},
                            Colour{0.12, 0.22, 0.1});
    Scatter scatter(11);
    Palette::setColour(cr, Colour{0.42, 0.6, 0.25});
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 140; ++i) {
        const double x = scatter.next() * kScreenW;
        // Roots start 8 pixels below the ground's edge and blades are at most 9 tall, so the
        // highest possible tip is at y 639.
        const double y = kGroundTop + 8 + scatter.next() * (kScreenH - kGroundTop - 8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 3, y - 9);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 4, y - 8);
    }
    cairo_stroke(cr);
}

// Layers go from far to near, each hiding the foot of those behind it, so the order of these calls
// matters. The sky comes first because it paints the whole canvas.
Canvas background() {
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    sky(cr);
    mountains(cr, 470, 200, 0.5, Colour{0.45, 0.3, 0.5});
    mountains(cr, 500, 120, 2.2, Colour{0.32, 0.22, 0.38});
    castleWall(cr);
    ground(cr);
    return canvas;
}

Canvas logo(const std::string& title, double size) {
    Canvas canvas(600, 220);
    cairo_t* cr = canvas.cr();
    // An arrow flying through behind the letters.
    cairo_save(cr);
    // The arrow is built around its own origin and tilted with its tip upwards. The restore below
    // undoes this, so the lettering stays level.
    cairo_translate(cr, 300, 150);
    cairo_rotate(cr, -0.08);
    Palette::roundedRect(cr, -270, -5, 500, 10, 5);
    Palette::paintShape(cr, Palette::kWood, 2.5);
    cairo_move_to(cr, 270, 0);
    cairo_line_to(cr, 225, -22);
    cairo_line_to(cr, 235, 0);
    cairo_line_to(cr, 225, 22);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kSteel, 2.5);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, -200, 0);
        cairo_line_to(cr, -240, side * 24.0);
        cairo_line_to(cr, -285, side * 24.0);
        cairo_line_to(cr, -265, 0);
        cairo_close_path(cr);
        Palette::paintShape(cr, UiPainter::kRibbonRed, 2.5);
    }
    cairo_restore(cr);
    // One letter path serves three passes, so both strokes must preserve it. A stroke is centred
    // on the edge: 8 pixels of dark fall outside the letters, then 4.5 of red on top, and the gold
    // fill covers the inner halves.
    UiPainter::textPath(cr, title, 300, 100, size, 560);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, UiPainter::kRibbonRed.darker(0.2));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 100 - size / 2, 0, 100 + size / 2);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.97, 0.7);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 1.0, 0.8, 0.2);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.8, 0.45, 0.08);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    return canvas;
}

Canvas startButton(const std::string& word, bool pressed) {
    Canvas canvas(200, 200);
    cairo_t* cr = canvas.cr();
    Palette::ellipse(cr, 100, 100, 96, 96);
    Palette::paintShape(cr, Palette::kGold, 3);
    // The face's radius of 82 inside the disc's 96 leaves a gold rim of 14 pixels. The rim stays
    // put when pressed, while the word drops 4 pixels.
    UiPainter::roundButton(cr, 100, 100, 82, kStartRed, pressed);
    UiPainter::text(cr, word, 100, pressed ? 100 : 96, 44, Palette::kWhite, Palette::kOutline, 3.5, 150);
    return canvas;
}

// A ring of runes that turns behind the start button; symmetric so the turn looks smooth.
Canvas runeRing() {
    Canvas canvas(260, 260);
    cairo_t* cr = canvas.cr();
    UiPainter::glow(cr, 130, 130, 130, Colour{1.0, 0.8, 0.4}, 0.7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Both circles run the same way, so the winding rule would fill the hole; even-odd leaves it
    // open. The new sub-path stops a line from joining the circles.
    cairo_arc(cr, 130, 130, 124, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 130, 130, 102, 0, 2 * M_PI);
    Palette::paintShape(cr, Palette::kGold.darker(0.1), 2.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    constexpr int kRunes = 12;
    Palette::setColour(cr, UiPainter::kDarkWood);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kRunes; ++i) {
        const double a = i * 2 * M_PI / kRunes;
        cairo_save(cr);
        // Radius 113 is the middle of the band from 102 to 124. The rotation points the rune's
        // upper end away from the centre, so its stem reaches from radius 106 to 120.
        cairo_translate(cr, 130 + 113 * std::cos(a), 130 + 113 * std::sin(a));
        cairo_rotate(cr, a + M_PI / 2);
        cairo_move_to(cr, 0, -7);
        cairo_line_to(cr, 0, 7);
        // The tests by 2 and 3 repeat after six runes, so the ring looks the same after half a
        // turn.
        cairo_move_to(cr, 0, i % 2 == 0 ? -7 : 7);
        cairo_line_to(cr, 6, 0);
        cairo_move_to(cr, -5, -2);
        cairo_line_to(cr, 0, i % 3 == 0 ? 4 : -4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    return canvas;
}

// Laurel branches hugging the lower half of the start button's gold ring (radius 96), whose
// centre lies 20 pixels above this image's centre, joined by a gem at the bottom.
Canvas buttonOrnament() {
    Canvas canvas(240, 120);
    cairo_t* cr = canvas.cr();
    const double cx = 120;
    const double cy = 40;
    constexpr double kRing = 100;
    for (int side : {-1, 1}) {
        for (int i = 0; i < 6; ++i) {
            // With y downwards, a growing angle runs from the right end towards the bottom; the
            // left branch mirrors this from pi. The sixth right leaf is at 0.75 radians, about
            // (193, 108).
            const double angle = side < 0 ? M_PI - 0.05 - i * 0.14 : 0.05 + i * 0.14;
            cairo_save(cr);
            cairo_translate(cr, cx + kRing * std::cos(angle), cy + kRing * std::sin(angle));
            // A leaf lies along the ring's tangent, tipped by half a radian; the factor side
            // mirrors the tilt for the other branch.
            cairo_rotate(cr, angle + M_PI / 2 + side * 0.5);
            Palette::ellipse(cr, 0, 0, 15, 6.5);
            Palette::paintShape(cr, Palette::kGold.mix(Palette::kLeaf, 0.2 * (i % 2)), 2);
            cairo_restore(cr);
        }
    }
    UiIcons::gem(cr, cx, 106, 26, UiPainter::kRibbonRed);
    return canvas;
}

Canvas settingsStrip() {
    Canvas canvas(160, 420);
    cairo_t* cr = canvas.cr();
    // Flush with the screen's left edge: square on the left, rounded on the right.
    cairo_move_to(cr, -20, 4);
    cairo_line_to(cr, 120, 4);
    cairo_arc(cr, 120, 44, 40, -M_PI / 2, 0);
    cairo_line_to(cr, 160 - 2, 376);
    cairo_arc(cr, 120, 376, 38, 0, M_PI / 2);
    cairo_line_to(cr, -20, 416);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kWood, 3);
    // Sockets for the music (upper) and sound (lower) switches.
    for (double y : {144.0, 294.0}) {
        Palette::ellipse(cr, 80, y, 46, 46);
        Palette::paintShape(cr, UiPainter::kDarkWood.darker(0.3), 2.5);
    }
    return canvas;
}

// Both languages share the same drawing functions and differ only in the text and, for the logo,
// its size, so a layout change reaches both.
void generateTitleArt(AssetOutput& out) {
    out.writeImage(kDir, "coverbg.jpg", background());
    out.writeImage(kDir, "coverlogo.png", logo("Volleyhold", 110));
    out.writeImage(kDir, "coverlogocn.png", logo("箭雨守城", 120));
    out.writeImage(kDir, "startbtnbg.png", runeRing());
    out.writeImage(kDir, "startbtn.png", startButton("Start", false));
    out.writeImage(kDir, "startbtn_down.png", startButton("Start", true));
    out.writeImage(kDir, "startbtncn.png", startButton("开始", false));
    out.writeImage(kDir, "startbtn_downcn.png", startButton("开始", true));
    out.writeImage(kDir, "startbtnbgup.png", buttonOrnament());
    out.writeImage(kDir, "settingbg.png", settingsStrip());
}

}  // namespace

ASSETGEN_MODULE(generateTitleArt);
