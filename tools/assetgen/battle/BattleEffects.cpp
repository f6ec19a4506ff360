// Battle effects: the touch-wave marker, missiles and their impact, the status overlays on
// monsters (shock, burn, hit spark), monster life bars, the battlefield cell highlights and the
// spell range ring.

#include <cmath>
#include <cstdio>
#include <string>

#include "AssetRegistry.h"
#include "draw/ArtRandom.h"
#include "draw/Canvas.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiFocusArt.h"
#include "ui/UiHudArt.h"

namespace {

const std::string kGameDir = "imgs_480_800/game/";
constexpr Colour kRock{0.55, 0.54, 0.52};
constexpr Colour kElectric{0.6, 0.85, 1.0};

// The format must hold exactly one int conversion: "touchwave%02d.png" with 3 gives
// "touchwave03.png". A result over 63 characters would be cut to fit the buffer.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void glowRing(cairo_t* cr, double cx, double cy, double radius, double width, const Colour& colour,
              double alpha) {
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    Palette::setColour(cr, colour, alpha * 0.35);
    cairo_set_line_width(cr, width * 2.2);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void generateTouchWave(AssetOutput& out) {
    SheetBuilder sheet(out, kGameDir + "touchwave", "touchwave");
    for (int i = 1; i <= 11; ++i) {
        Canvas c(120, 120);
        // Runs from 0 in frame 1 to 1 in frame 11, so the outer ring grows from radius 10 to 54
        // while thinning from 6 to 3. At its widest the halo reaches 54 + 3.3 = 57.3 pixels from
        // the centre, inside the 60 available.
        double t = (i - 1) / 10.0;
        glowRing(c.cr(), 60, 60, 10 + 44 * t, 6 - 3 * t, Colour{0.8, 0.95, 1.0}, 1 - 0.5 * t);
        glowRing(c.cr(), 60, 60, 4 + 26 * t, 3, Palette::kWhite, 0.8 - 0.6 * t);
        sheet.add(numbered("touchwave%02d.png", i), std::move(c));
    }
}

// The six corners are fixed fractions of r, so a rock keeps its shape at any size. The lighter
// spot sits up and left of the centre.
void rock(cairo_t* cr, double cx, double cy, double r, const Colour& colour) {
    Figure::polygon(cr,
                    {{cx - r, cy - r * 0.2},
                     {cx - r * 0.5, cy - r},
                     {cx + r * 0.6, cy - r * 0.85},
                     {cx + r, cy},
                     {cx + r * 0.5, cy + r * 0.9},
                     {cx - r * 0.6, cy + r * 0.8}},
                    colour);
    Figure::blob(cr, cx - r * 0.3, cy - r * 0.35, r * 0.25, r * 0.18, colour.lighter(0.3));
}

void generateMissiles(AssetOutput& out) {
    SheetBuilder sheet(out, kGameDir + "stoneblast", "stoneblast");
    Canvas stone(40, 40);
    rock(stone.cr(), 20, 20, 15, kRock);
    sheet.add("attackstone.png", std::move(stone));
    // The fixed seed gives the same shards on each run. Headings and distances are drawn once,
    // before the frames, so that a shard keeps its course through the animation instead of jumping
    // about.
    ArtRandom rng(5);
    double shardA[8];
    double shardD[8];
    for (int k = 0; k < 8; ++k) {
        shardA[k] = k * M_PI / 4 + rng.range(-0.3, 0.3);
        shardD[k] = rng.range(0.7, 1.1);
    }
    for (int i = 1; i <= 9; ++i) {
        Canvas c(120, 120);
        cairo_t* cr = c.cr();
        double t = (i - 1) / 8.0;
        double fade = 1 - t * 0.8;
        // Dust and shards are painted opaque into a group and faded together afterwards. Fading
        // them one by one would let the dust show through the shards. The fade goes from 1 in the
        // first frame to 0.2 in the last.
        cairo_push_group(cr);
        Figure::blob(cr, 60, 64, 18 + 34 * t, 14 + 24 * t, Palette::kStone.lighter(0.35));
        for (int k = 0; k < 8; ++k) {
            double d = (8 + 44 * t) * shardD[k];
            // The t * t term makes the shards fall ever faster, by 5 pixels at half time and 20 at
            // the end, while their radius shrinks from 7 to 4.
            rock(cr, 60 + d * std::cos(shardA[k]), 62 + d * std::sin(shardA[k]) + 20 * t * t, 7 - 3 * t,
                 kRock);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        sheet.add(numbered("stoneblast%02d.png", i), std::move(c));
    }
    sheet.finish();
    Canvas big(56, 56);
    rock(big.cr(), 28, 28, 23, kRock.darker(0.1));
    Figure::blob(big.cr(), 34, 34, 5, 4, kRock.darker(0.35));
    out.writeImage(kGameDir + "boss1", "boss1_stone.png", big);
}

// Only the five inner points are shifted, by up to 8 pixels on each axis, so the bolt still starts
// and ends exactly where asked. Each call advances rng, which makes the next bolt different.
void bolt(cairo_t* cr, ArtRandom& rng, double x0, double y0, double x1, double y1, double width) {
    cairo_move_to(cr, x0, y0);
    for (int s = 1; s < 6; ++s) {
        double t = s / 6.0;
        cairo_line_to(cr, x0 + (x1 - x0) * t + rng.range(-8, 8), y0 + (y1 - y0) * t + rng.range(-8, 8));
    }
    cairo_line_to(cr, x1, y1);
    Palette::setColour(cr, kElectric, 0.5);
    cairo_set_line_width(cr, width * 3);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// y grows downwards, so the tip lies at baseY - h, moved sideways by lean while the foot stays
// put. The gradient spans the same height, yellow at the tip and red at the foot, whatever the
// size of the flame.
void flame(cairo_t* cr, double x, double baseY, double w, double h, double lean) {
    cairo_move_to(cr, x - w, baseY);
    cairo_curve_to(cr, x - w, baseY - h * 0.5, x + lean - w * 0.3, baseY - h * 0.7, x + lean, baseY - h);
    cairo_curve_to(cr, x + lean + w * 0.3, baseY - h * 0.6, x + w, baseY - h * 0.5, x + w, baseY);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - h, 0, baseY);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.4, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.3, 0.05, 0.9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(g);
}

void addStatusOverlays(SheetBuilder& sheet) {
    for (int i = 1; i <= 4; ++i) {
        Canvas c(100, 100);
        // A seed for each frame makes the four frames differ from one another yet come out the
        // same on every run.
        ArtRandom rng(100 + i);
        for (int k = 0; k < 5; ++k) {
            double a = rng.range(0, 2 * M_PI);
            bolt(c.cr(), rng, 50 + 10 * std::cos(a), 50 + 10 * std::sin(a), 50 + 44 * std::cos(a + 0.5),
                 50 + 44 * std::sin(a + 0.5), 2);
        }
        sheet.add(numbered("shocked_%03d.png", i), std::move(c));
    }
    for (int i = 1; i <= 10; ++i) {
        Canvas c(90, 110);
        // Ten frames make one full turn, so an eleventh would equal the first and the animation
        // loops without a jump. This holds only while phase is multiplied by whole numbers in the
        // sines below.
        double phase = (i - 1) * 2 * M_PI / 10;
        for (int k = 0; k < 5; ++k) {
            double x = 18 + k * 13.5;
            // The squared sine keeps the height between 40 and 66, and the middle flame gets 20
            // more. The tallest tip is therefore at 104 - 86 = 18, still inside the picture.
            double h = 40 + 26 * std::sin(phase + k * 1.7) * std::sin(phase + k * 1.7) + (k == 2 ? 20 : 0);
            flame(c.cr(), x, 104, 11, h, 5 * std::sin(phase * 2 + k));
        }
        sheet.add(numbered("burn_%02d.png", i), std::move(c));
    }
    for (int i = 0; i <= 4; ++i) {
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        double t = i / 4.0;
        double r = 8 + 22 * t;
        // Eight separate spokes gather in one path, each from 0.4 r to r, and are stroked
        // together. Over the five frames r grows from 8 to 30 as the spokes thin and fade.
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4;
            cairo_move_to(cr, 32 + r * 0.4 * std::cos(a), 32 + r * 0.4 * std::sin(a));
            cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
        }
        Palette::setColour(cr, Colour{1, 0.9, 0.4}, 1 - t * 0.8);
        cairo_set_line_width(cr, 4 - 2.5 * t);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The white core shrinks from radius 11 to 2 and is fully transparent in the last frame,
        // where only the spokes remain.
        Palette::setColour(cr, Palette::kWhite, 1 - t);
        cairo_arc(cr, 32, 32, 9 * (1 - t) + 2, 0, 2 * M_PI);
        cairo_fill(cr);
        sheet.add(numbered("beAttack%d.png", i), std::move(c));
    }
}

void addLifeBar(SheetBuilder& sheet) {
    Canvas frame(64, 10);
    Palette::roundedRect(frame.cr(), 1, 1, 62, 8, 3);
    Palette::setColour(frame.cr(), Palette::kOutline, 0.8);
    cairo_fill_preserve(frame.cr());
    Palette::outline(frame.cr(), 1.5);
    sheet.add("monster_blood_frame.png", std::move(frame));
    // The bar is 4 pixels smaller than the frame each way, which leaves a 2-pixel border when it
    // is centred.
    Canvas bar(60, 6);
    cairo_rectangle(bar.cr(), 0, 0, 60, 6);
    Palette::shadeFill(bar.cr(), Colour{0.9, 0.15, 0.12}, 0, 0, 60, 6);
    sheet.add("monster_blood.png", std::move(bar));
}

void addCells(SheetBuilder& sheet) {
    const std::pair<const char*, Colour> cells[] = {{"cell.png", Colour{0.85, 0.85, 0.85}},
                                                    {"cellgreen.png", Colour{0.3, 0.95, 0.35}},
                                                    {"cellred.png", Colour{0.95, 0.25, 0.2}}};
    for (const auto& [name, colour] : cells) {
        Canvas c(100, 100);
        // The 3-pixel line straddles this edge, so the inset keeps its outer half inside the
        // picture.
        Palette::roundedRect(c.cr(), 3, 3, 94, 94, 10);
        Palette::setColour(c.cr(), colour, 0.3);
        cairo_fill_preserve(c.cr());
        Palette::setColour(c.cr(), colour, 0.85);
        cairo_set_line_width(c.cr(), 3);
        cairo_stroke(c.cr());
        sheet.add(name, std::move(c));
    }
    // The ring is drawn at 2.5 x radius / image width, so its circle has a diameter of 0.8 x width.
    Canvas ring(256, 256);
    // 0.4 x 256 is 102.4, hence the radius of 102. The fill keeps this path, and the arc added by
    // glowRing retraces the same circle.
    cairo_arc(ring.cr(), 128, 128, 102, 0, 2 * M_PI);
    Palette::setColour(ring.cr(), Palette::kWhite, 0.18);
    cairo_fill_preserve(ring.cr());
    glowRing(ring.cr(), 128, 128, 102, 5, Palette::kWhite, 0.95);
    sheet.add("magicring.png", std::move(ring));
}

// The shared battle sheet: these battle marks plus the HUD pictures drawn by UiHudArt.
void generateBattleMarks(AssetOutput& out) {
    // One builder passes through all the calls below, so their pictures end up in the same sheet.
    SheetBuilder sheet(out, kGameDir, "maingamepk1");
    addStatusOverlays(sheet);
    addLifeBar(sheet);
    addCells(sheet);
    UiHudArt::addFrames(sheet);
    UiFocusArt::addBattleFrames(sheet);
}

}  // namespace

// Registration happens during static initialisation. Modules may run in parallel, so the functions
// here keep their canvases and random sources in locals.
ASSETGEN_MODULE(generateTouchWave);
ASSETGEN_MODULE(generateMissiles);
ASSETGEN_MODULE(generateBattleMarks);
