// Spell animations: the targeted strikes (falling stone, lightning, twines) and the cell spells
// (brambles, both mushrooms, lava, swamp, stone wall). Frame sizes fit how the battle places
// each sprite on its cell or strike point.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "AssetRegistry.h"
#include "draw/ArtRandom.h"
#include "draw/Canvas.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"

namespace {

// Draws the frames of each spell animation and packs them into one or more sheets per spell. Most
// generators pass a painter to series, which runs it once per frame on a blank canvas and gives it
// the frame index i and the progress t. Growing and bursting shapes follow t, while repeating ones
// mostly turn i into a phase. Painters that need random shapes create their generator anew inside
// each frame: a constant seed keeps a shape steady from frame to frame, and a seed that includes i
// changes it.
const std::string kDir = "imgs_480_800/game/";
// Local to this file and browner than the kRock in BattleEffects.cpp, so changing one leaves the
// other as it is.
constexpr Colour kRock{0.55, 0.5, 0.46};
constexpr Colour kLava{0.98, 0.45, 0.08};
constexpr Colour kThorn{0.35, 0.5, 0.2};
constexpr Colour kVineGreen{0.3, 0.75, 0.25};
constexpr Colour kVineBlue{0.25, 0.5, 0.95};
constexpr Colour kCapRed{0.9, 0.2, 0.15};
constexpr Colour kCapLava{0.98, 0.55, 0.1};
constexpr Colour kStem{0.95, 0.9, 0.78};
constexpr Colour kSwamp{0.3, 0.4, 0.2};

// Painter of frame i of n, with t = i / (n - 1) (0 when n is 1).
using FramePainter = std::function<void(cairo_t*, int i, double t)>;

// File numbers run from first to last inclusive, but the painter counts from 0. For 7 to 22 there
// are 16 frames: file 07 gets i = 0 and t = 0, file 22 gets i = 15 and t = 1. The format needs
// exactly one int conversion. Each canvas starts empty, so a painter has to draw the whole
// picture, not just what changed.
void series(SheetBuilder& sheet, const char* format, int first, int last, int w, int h,
            const FramePainter& paint) {
    int n = last - first + 1;
    for (int k = first; k <= last; ++k) {
        Canvas c(w, h);
        int i = k - first;
        paint(c.cr(), i, n > 1 ? double(i) / (n - 1) : 0.0);
        char name[64];
        std::snprintf(name, sizeof name, format, k);
        sheet.add(name, std::move(c));
    }
}

void radialGlow(cairo_t* cr, double x, double y, double r, const Colour& inner, const Colour& outer,
                double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, outer.r, outer.g, outer.b, alpha * 0.7);
    // The last stop repeats the outer colour with zero alpha, so the glow thins out in its own hue
    // and ends without a visible rim.
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A burst of fire and smoke that grows and fades; the shared look of both blasts.
void explosion(cairo_t* cr, double cx, double cy, double size, double t, const Colour& fire, uint32_t seed) {
    // Every frame restarts from the same seed and takes three numbers per puff, so a puff keeps
    // its direction and its share of r. It drifts outwards only because r grows.
    ArtRandom rng(seed);
    // Opacity holds until t = 0.4, then falls evenly to 0.15 at the end; at t = 0.7 it is 1 - 0.85
    // * 0.5 = 0.575.
    double fade = t < 0.4 ? 1.0 : 1.0 - 0.85 * (t - 0.4) / 0.6;
    // The square root makes the burst fast at first and slow later: a quarter of the way through,
    // r is already 0.65 of size.
    double r = size * (0.3 + 0.7 * std::sqrt(t));
    radialGlow(cr, cx, cy, r, Colour{1, 0.95, 0.6}, fire, 1);
    for (int k = 0; k < 9; ++k) {
        double a = rng.range(0, 2 * M_PI);
        double d = r * rng.range(0.5, 0.95);
        Figure::blob(cr, cx + d * std::cos(a), cy + d * std::sin(a) - 10 * t, size * 0.12 * (0.5 + t),
                     size * 0.1 * (0.5 + t), Palette::kStone.mix(fire, 0.3 * (1 - t)));
    }
    // DEST_IN adds no colour; it scales the alpha of what is already there. It acts on the whole
    // canvas, not only the burst, so explosion has to run on a canvas of its own. OVER is set
    // again so that later drawing behaves normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_paint_with_alpha(cr, std::max(0.0, fade));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void generateFallingStone(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_fallingstone", "magicitem_fallingstone");
    // Drawn falling straight down (flames trailing up); the game turns it 45 degrees.
    series(sheet, "fallingstone%02d.png", 0, 7, 120, 120, [](cairo_t* cr, int i, double) {
        // Three flames are nested from large to small, with half-widths 26, 20 and 14 and the
        // palest on top. Adding k to the sine's angle keeps their tips from swinging together.
        for (int k = 0; k < 3; ++k) {
            double w = 26 - k * 6;
            double flick = 6 * std::sin(i * 1.9 + k);
            cairo_move_to(cr, 60 - w, 78);
            cairo_curve_to(cr, 60 - w, 40, 60 + flick, 20, 60 + flick, 4 + k * 10);
            cairo_curve_to(cr, 60 + flick, 20, 60 + w, 40, 60 + w, 78);
            cairo_close_path(cr);
            Palette::setColour(cr, k == 2 ? Colour{1, 0.95, 0.5} : kLava.lighter(0.2 * k), 0.85);
            cairo_fill(cr);
        }
        // The rock comes after the flames and hides their flat lower edge at y 78.
        Figure::blob(cr, 60, 82, 26, 24, kRock, i * 0.4);
        Figure::blob(cr, 52, 76, 8, 6, kLava.lighter(0.3));
    });
    series(sheet, "fallingstoneblast%02d.png", 0, 8, 200, 200,
           [](cairo_t* cr, int, double t) { explosion(cr, 100, 100, 95, t, kLava, 77); });
}

void generateLightning(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_lightning", "magicitem_lightning");
    // The strike point is 15 pixels above the image bottom (the sprite hangs 145 above it).
    series(sheet, "lightning2_%02d.png", 0, 9, 160, 320, [](cairo_t* cr, int i, double t) {
        // The seed changes with the frame, so the bolt takes a new jagged course each time and
        // seems to flicker.
        ArtRandom rng(300 + i);
        // The bolt comes down in three steps, ending at y 152.5, 228.75 and 305 in frames 0 to 2.
        // It stays opaque through frame 6, then drops to 0.75, 0.5 and 0.25.
        double reach = i < 2 ? 0.5 + 0.25 * i : 1.0;
        double alpha = i < 7 ? 1.0 : 1.0 - (i - 6) / 4.0;
        double endY = 305 * reach;
        for (int branch = 0; branch < 2; ++branch) {
            cairo_move_to(cr, 80 + rng.range(-20, 20), 0);
            int steps = 9;
            for (int s = 1; s <= steps; ++s) {
                double y = endY * s / steps;
                // The sideways jitter shrinks towards the end and the last point is exactly x 80.
                // Both branches therefore start apart at the top and meet at the strike point.
                double x = s == steps ? 80 : 80 + rng.range(-26, 26) * (1 - double(s) / steps);
                cairo_line_to(cr, x, y);
            }
            Palette::setColour(cr, Colour{0.95, 0.9, 0.3}, 0.45 * alpha);
            cairo_set_line_width(cr, branch == 0 ? 16 : 9);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            Palette::setColour(cr, Palette::kWhite, alpha);
            cairo_set_line_width(cr, branch == 0 ? 5 : 2.5);
            cairo_stroke(cr);
        }
        // The flash waits until the bolt has reached the ground.
        if (i >= 2) {
            radialGlow(cr, 80, 305, 40 + 10 * std::sin(t * 9), Palette::kWhite, Colour{1, 0.9, 0.3}, alpha);
        }
    });
}

void generateBrambles(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_brambles", "magicitem_brambles");
    series(sheet, "brambles%02d.png", 0, 9, 80, 110, [](cairo_t* cr, int, double t) {
        // The constant seed gives every stem the same height and lean in each frame, so only grow
        // changes the picture. Taking a varying number of random values per stem would break this
        // and make the stems jump about.
        ArtRandom rng(41);
        double grow = 0.15 + 0.85 * t;
        for (int k = 0; k < 7; ++k) {
            double x = 10 + k * 10;
            double h = rng.range(60, 95) * grow;
            double lean = rng.range(-14, 14) * grow;
            Figure::limb(cr, x, 106, x + lean, 106 - h, 5, kThorn);
            // Thorns sit at a quarter, half and three quarters of the stem. Using s + k for the
            // side makes them alternate along a stem and also between neighbouring stems.
            for (int s = 1; s < 4; ++s) {
                double px = x + lean * s / 4;
                double py = 106 - h * s / 4;
                double side = (s + k) % 2 == 0 ? 1 : -1;
                Figure::polygon(cr, {{px, py - 3}, {px + side * 9 * grow, py - 6}, {px, py + 3}},
                                kThorn.lighter(0.3));
            }
        }
    });
    Canvas ground(100, 100);
    Figure::blob(ground.cr(), 50, 78, 46, 18, Palette::kWood.darker(0.2));
    Figure::blob(ground.cr(), 50, 76, 36, 12, Palette::kWood.darker(0.35));
    sheet.add("brambles_ground.png", std::move(ground));
}

// A mushroom standing on the cell: size 0..1 while growing, sway for its idle loop.
void mushroom(cairo_t* cr, double size, double sway, const Colour& cap, double glow) {
    // At almost zero size only a little mound of earth is drawn, so the shapes below are never
    // asked for at zero size. In a 16 frame growth this affects just the first frame, as the
    // second already has size 0.067.
    if (size <= 0.02) {
        Figure::blob(cr, 50, 90, 10, 4, Palette::kWood.darker(0.2));
        return;
    }
    double s = size;
    Figure::shadow(cr, 50, 92, 30 * s, 5 * s);
    // Sway moves the top of the stem and everything on it, while the foot stays at x 50.
    Figure::limb(cr, 50, 92, 50 + sway, 92 - 34 * s, 16 * s, kStem);
    // The glow is painted between stem and cap, so it shines over the stem and from behind the
    // cap.
    if (glow > 0) {
        radialGlow(cr, 50 + sway, 58 - 8 * s, 44 * s, Colour{1, 0.9, 0.4}, cap, 0.5 * glow);
    }
    // The cap is a single curve closed by a flat lower edge. A curve with both control points
    // level climbs three quarters of the way to them, so at s = 1 its top is at 92 - 67.5 = 24.5,
    // not at 12.
    cairo_move_to(cr, 50 + sway - 38 * s, 92 - 30 * s);
    cairo_curve_to(cr, 50 + sway - 38 * s, 92 - 80 * s, 50 + sway + 38 * s, 92 - 80 * s, 50 + sway + 38 * s,
                   92 - 30 * s);
    cairo_close_path(cr);
    Palette::paintShape(cr, cap);
    for (int k = 0; k < 4; ++k) {
        Figure::blob(cr, 50 + sway + (k - 1.5) * 16 * s, 92 - (48 + (k % 2) * 14) * s, 5 * s, 4 * s,
                     Palette::kWhite);
    }
}

void generateMushroomBlast(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_mushroom/mushroom_blast", "mushroom_blast");
    series(sheet, "mushroom_grow%02d.png", 0, 15, 100, 100,
           [](cairo_t* cr, int, double t) { mushroom(cr, t, 0, kCapRed, 0); });
    series(sheet, "mushroom_normal%02d.png", 0, 9, 100, 100, [](cairo_t* cr, int i, double) {
        // Ten frames make one full turn of the sine. Frame 0 has size 1 and no sway, the same
        // picture as the last growth frame, so the idle loop takes over without a jump.
        mushroom(cr, 1 + 0.04 * std::sin(i * M_PI / 5), 3 * std::sin(i * M_PI / 5), kCapRed, 0);
    });
}

void generateMushroomLava(AssetOutput& out) {
    std::string dir = kDir + "magicitem_mushroom/mushroom_lava";
    SheetBuilder sheet(out, dir, "mushroom_lava1");
    series(sheet, "mushroom_lava_grow%02d.png", 7, 22, 100, 100,
           [](cairo_t* cr, int, double t) { mushroom(cr, t, 0, kCapLava, t); });
    series(sheet, "mushroom_lava_wait%02d.png", 0, 13, 100, 100, [](cairo_t* cr, int i, double) {
        // The divisor is the frame count, 14, so the frame after the last would be frame 0 again.
        // The glow swings between 0.6 and 1.
        double pulse = 0.5 + 0.5 * std::sin(i * 2 * M_PI / 14);
        mushroom(cr, 1, 2 * std::sin(i * 2 * M_PI / 14), kCapLava, 0.6 + 0.4 * pulse);
    });
    sheet.finish();
    SheetBuilder first(out, dir, "mushroom_lava_blast1");
    SheetBuilder second(out, dir, "mushroom_lava_blast2");
    // One blast is split over two sheets, frames 0 to 8 and 9 to 16. t runs across all 17 frames,
    // so the burst continues evenly over the split; calling series once per sheet would restart it
    // at 0.
    for (int k = 0; k <= 16; ++k) {
        Canvas c(240, 240);
        double t = k / 16.0;
        explosion(c.cr(), 120, 120, 115, t, Colour{0.95, 0.3, 0.05}, 90);
        char name[64];
        std::snprintf(name, sizeof name, "mushroom_lava_blast%02d.png", k);
        (k <= 8 ? first : second).add(name, std::move(c));
    }
}

// A twine: vines rising from the ground and curling round the middle, grown by 0..1.
void twine(cairo_t* cr, double grow, const Colour& colour) {
    for (int k = 0; k < 4; ++k) {
        double side = k % 2 == 0 ? -1 : 1;
        // The integer division puts the vines in two pairs, 14 and 22 from the middle, so they
        // stand at x 46, 74, 38 and 82.
        double x = 60 + side * (14 + 8 * (k / 2));
        cairo_move_to(cr, x, 116);
        double topY = 116 - 100 * grow;
        // Each vine first bends outwards, then crosses over and ends 10 pixels beyond the middle
        // on the other side; those from the left end at x 70. At full growth the tips reach y 16.
        cairo_curve_to(cr, x + side * 30 * grow, 116 - 40 * grow, x - side * 40 * grow, 116 - 70 * grow,
                       60 - side * 10, topY);
        Palette::setColour(cr, Palette::kOutline);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        Palette::setColour(cr, colour.darker(0.1 * k));
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
        // The leaf appears once a vine is more than half grown.
        if (grow > 0.5) {
            Figure::blob(cr, 60 - side * 10, topY, 7, 4, colour.lighter(0.2), side * 0.6);
        }
    }
}

void generateTwine(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_twine", "magicitem_twine");
    series(sheet, "twine0_%02d.png", 0, 9, 120, 120,
           [](cairo_t* cr, int, double t) { twine(cr, 0.1 + 0.9 * t, kVineGreen); });
    // This set starts at file 01, so i + 1 equals the file number. That gives blue frame N the
    // same growth as green frame N: frame 03 has 0.4 in both.
    series(sheet, "twine1_%02d.png", 1, 9, 120, 120,
           [](cairo_t* cr, int i, double) { twine(cr, 0.1 + 0.9 * (i + 1) / 9.0, kVineBlue); });
}

// Lava covering two cells (a column of 100 x 200 at the image centre); spread is 0..1.
void lavaPool(cairo_t* cr, double spread, double flow) {
    ArtRandom rng(61);
    double cx = 91;
    double cy = 146;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Everything below is laid out for the full-size pool and scaled about the image centre,
    // gradient and spots included. Spread must stay above 0, because cairo cannot draw through a
    // scale of zero; the callers pass 0.1 or more.
    cairo_scale(cr, spread, spread);
    // A wobbling ellipse, traced finely enough to read as a smooth pool.
    constexpr int kOutlinePoints = 48;
    cairo_new_path(cr);
    for (int k = 0; k < kOutlinePoints; ++k) {
        double a = k * 2 * M_PI / kOutlinePoints;
        // The sine of three times the angle gives three shallow bulges of up to 8 percent, and
        // flow moves them round the rim. The tallest point is 110 * 1.08 = 118.8 from the centre,
        // within the 146 available.
        double r = 1 + 0.08 * std::sin(a * 3 + flow);
        cairo_line_to(cr, 60 * r * std::cos(a), 110 * r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 120);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 0.6, kLava.r, kLava.g, kLava.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.12, 0.02);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Palette::outline(cr, 3);
    // Starts with an empty path so that the pool's outline cannot become part of the spots.
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k) {
        // The spots drift down with flow, and fmod brings one that passes y 90 back in at -80.
        // With k = 5 and flow = 1, 160 + 20 wraps to 10, which puts the spot at y -70.
        double y = -80 + std::fmod(k * 32 + flow * 20, 170);
        Figure::blob(cr, rng.range(-30, 30), y, rng.range(8, 14), rng.range(4, 7), Colour{0.55, 0.15, 0.05});
    }
    cairo_restore(cr);
}

void generateLava(AssetOutput& out) {
    SheetBuilder grow(out, kDir + "magicitem_lava/lava_grow", "lava_grow");
    // The last growth frame has spread 1 and flow 0, exactly what lava_normal00 shows, so the two
    // sets join up.
    series(grow, "lava_grow%02d.png", 1, 17, 182, 292,
           [](cairo_t* cr, int, double t) { lavaPool(cr, 0.1 + 0.9 * t, 0); });
    grow.finish();
    SheetBuilder normal(out, kDir + "magicitem_lava/lava_normal", "lava_normal");
    series(normal, "lava_normal%02d.png", 0, 15, 182, 292,
           [](cairo_t* cr, int i, double) { lavaPool(cr, 1, i * 2 * M_PI / 16); });
}

void generateSwamp(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_swamp", "magicitem_swamp");
    series(sheet, "swamp%02d.png", 0, 16, 200, 200, [](cairo_t* cr, int i, double) {
        ArtRandom rng(71);
        // The phase is taken from i / 17 rather than t, since t reaches 1 in the last frame and
        // would draw frame 0 a second time.
        double phase = i * 2 * M_PI / 17;
        Palette::roundedRect(cr, 6, 6, 188, 188, 50);
        Palette::shadeFill(cr, kSwamp, 6, 6, 188, 188);
        Palette::setColour(cr, Palette::kOutline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int k = 0; k < 9; ++k) {
            double x = rng.range(30, 170);
            double y = rng.range(30, 170);
            // p is how far a bubble has swelled, from 0 up to just under 1, after which it starts
            // small again. The 0.7 per bubble keeps them out of step: in frame 0 bubble 3 is at
            // 2.1 / 6.28 = 0.33 and measures about 7.3 by 5.7.
            double p = std::fmod(phase + k * 0.7, 2 * M_PI) / (2 * M_PI);
            Figure::blob(cr, x, y, 4 + 10 * p, 3 + 8 * p, kSwamp.lighter(0.3));
        }
    });
}

void generateStoneWall(AssetOutput& out) {
    SheetBuilder sheet(out, kDir + "magicitem_stonewall", "magicitem_stonewall");
    // The wall rises out of the ground; its base is 100 pixels above the image bottom.
    series(sheet, "stonewall%02d.png", 0, 12, 190, 230, [](cairo_t* cr, int, double t) {
        double height = 120 * (0.1 + 0.9 * t);
        double base = 230 - 95;
        Figure::shadow(cr, 100, base + 4, 52, 8);
        // The wall rises in whole rows, as a row appears once height passes its lower edge. Height
        // 12 gives one row and the final 120 gives five, because a sixth would need more than 120.
        for (int row = 0; row * 24 < height; ++row) {
            double y = base - (row + 1) * 24;
            for (int col = 0; col < 3; ++col) {
                // Odd rows are shifted by 10 so that the joints do not line up. Blocks are 26 wide
                // at a spacing of 24, so neighbours overlap by 2 and leave no gap.
                double x = 66 + col * 24 + (row % 2) * 10;
                Palette::roundedRect(cr, x - 4, y, 26, 24, 5);
                // The remainder is taken before the multiplication, so the share of kRock is 0,
                // 0.3 or 0.6. It depends only on the block's place, so a block keeps its colour
                // while the wall grows.
                Palette::paintShape(cr, Palette::kStone.mix(kRock, (row + col) % 3 * 0.3));
            }
        }
        // Loose earth is drawn last, over the foot of the wall, and shrinks from 10 by 6 to 2 by 1
        // as the wall comes up.
        for (int k = 0; k < 4; ++k) {
            Figure::blob(cr, 70 + k * 20, base + 4, 8 * (1 - t) + 2, 5 * (1 - t) + 1,
                         Palette::kWood.darker(0.3));
        }
    });
}

}  // namespace

ASSETGEN_MODULE(generateFallingStone);
ASSETGEN_MODULE(generateLightning);
ASSETGEN_MODULE(generateBrambles);
ASSETGEN_MODULE(generateMushroomBlast);
ASSETGEN_MODULE(generateMushroomLava);
ASSETGEN_MODULE(generateTwine);
ASSETGEN_MODULE(generateLava);
ASSETGEN_MODULE(generateSwamp);
ASSETGEN_MODULE(generateStoneWall);
