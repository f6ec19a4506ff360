/*
 * Paints one square spell icon per call, in three layers on a fresh canvas. A table lookup turns
 * the spell kind into a motif function; the motif first covers the square with its own background
 * and then draws its shapes back to front, and the gold rim goes on last over whatever reaches the
 * border. Shapes needed by more than one motif, or several times in one, are helpers that take
 * position, size or colours. Nothing is kept between calls except what the cairo context carries
 * from step to step: current path, line cap and source.
 */
#include "ui/UiSpellIcons.h"

#include <array>
#include <cmath>

#include "draw/Figure.h"
#include "draw/Palette.h"
#include "ui/UiPainter.h"

namespace {

// Follows kSide, as the background and the rim do. The motifs use literal coordinates laid out for
// a 160 pixel square (80 is the middle), so changing kSide alone would leave them off centre.
constexpr double kC = UiSpellIcons::kSide / 2.0;  // centre, pixels

// Covers the whole canvas, so it has to be a motif's first step. The light spot sits a little
// above the middle, at (80, 68), and the outer circle has radius 104; the corners, about 113
// pixels out, simply take the outer colour.
void background(cairo_t* cr, const Colour& inner, const Colour& outer) {
    cairo_pattern_t* fill = cairo_pattern_create_radial(kC, kC * 0.85, 10, kC, kC, kC * 1.3);
    cairo_pattern_add_color_stop_rgb(fill, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, fill);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(fill);
}

// Square and rounded box form one path, and the even-odd rule fills just the band between them, 9
// pixels wide at the sides. The rule is set back to winding afterwards because it would otherwise
// stay on the context, and the path is cleared after each outline so that it does not run into the
// next shape.
void rim(cairo_t* cr) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, UiSpellIcons::kSide, UiSpellIcons::kSide);
    Palette::roundedRect(cr, 9, 9, UiSpellIcons::kSide - 18, UiSpellIcons::kSide - 18, 14);
    Palette::shadeFill(cr, Palette::kGold.darker(0.15), 0, 0, UiSpellIcons::kSide, UiSpellIcons::kSide);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Palette::roundedRect(cr, 9, 9, UiSpellIcons::kSide - 18, UiSpellIcons::kSide - 18, 14);
    Palette::outline(cr, 3);
    cairo_new_path(cr);
    // Inset by half the line width, so that the 3 pixel line lies fully inside the canvas.
    cairo_rectangle(cr, 1.5, 1.5, UiSpellIcons::kSide - 3, UiSpellIcons::kSide - 3);
    Palette::outline(cr, 3);
    cairo_new_path(cr);
}

// (x, y) is the middle of the blunt base and the tip lies length pixels away along angle, in
// radians. With y down, negative angles point upwards: -0.8 is up to the right. The yellow core is
// the same shape with half the base width and 0.7 of the length.
void flame(cairo_t* cr, double x, double y, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -width / 2);
    cairo_curve_to(cr, length * 0.4, -width * 0.6, length * 0.7, -width * 0.2, length, 0);
    cairo_curve_to(cr, length * 0.7, width * 0.2, length * 0.4, width * 0.6, 0, width / 2);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kFire, 2.0);
    cairo_move_to(cr, 0, -width * 0.25);
    cairo_curve_to(cr, length * 0.3, -width * 0.3, length * 0.5, -width * 0.1, length * 0.7, 0);
    cairo_curve_to(cr, length * 0.5, width * 0.1, length * 0.3, width * 0.3, 0, width * 0.25);
    cairo_close_path(cr);
    Palette::setColour(cr, Colour{1.0, 0.9, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Seven uneven corners that stay within r of (cx, cy) horizontally and vertically, with a darker
// crack across the face.
void rock(cairo_t* cr, double cx, double cy, double r, const Colour& colour) {
    Figure::polygon(cr,
                    {{cx - r, cy - r * 0.2},
                     {cx - r * 0.55, cy - r * 0.85},
                     {cx + r * 0.3, cy - r},
                     {cx + r, cy - r * 0.35},
                     {cx + r * 0.85, cy + r * 0.55},
                     {cx + r * 0.1, cy + r},
                     {cx - r * 0.7, cy + r * 0.7}},
                    colour);
    Palette::setColour(cr, colour.darker(0.4));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.1);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.2);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.6);
    cairo_stroke(cr);
}

void fallingStone(cairo_t* cr) {
    background(cr, Colour{0.55, 0.22, 0.3}, Colour{0.15, 0.05, 0.12});
    UiPainter::glow(cr, 70, 90, 60, Palette::kFire, 0.6);
    // The stone falls towards the lower left; its flames stream back up to the right.
    for (int i = 0; i < 3; ++i) {
        // Each flame is smaller than the one before and painted on top of it: lengths 84, 70 and
        // 56, widths 50, 40 and 30.
        flame(cr, 72 + i * 4, 86 - i * 4, 84 - i * 14, 50 - i * 10, -0.8 + i * 0.1);
    }
    // Drawn after the flames to hide their blunt bases.
    rock(cr, 64, 96, 32, Colour{0.5, 0.45, 0.42});
}

void lightning(cairo_t* cr) {
    background(cr, Colour{0.3, 0.35, 0.75}, Colour{0.05, 0.06, 0.2});
    UiPainter::glow(cr, 80, 80, 70, Colour{0.9, 0.9, 0.5}, 0.5);
    Figure::polygon(cr, {{92, 18}, {48, 86}, {76, 86}, {58, 142}, {116, 66}, {86, 66}, {108, 18}},
                    Colour{1.0, 0.92, 0.25});
    // A translucent highlight inside the upper limb of the bolt.
    Palette::setColour(cr, Palette::kWhite, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 96, 28);
    cairo_line_to(cr, 64, 80);
    cairo_stroke(cr);
}

// Runs from x = 14 to 146 (24 steps of 5.5) through just under two sine waves, 12 radians in all.
// The 12 pixel dark stroke under the 7 pixel coloured one leaves a rim of 2.5 pixels on both
// sides.
void thornyVine(cairo_t* cr, double y, double amplitude, double phase) {
    const Colour vine{0.35, 0.42, 0.15};
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
        const double x = 14 + i * 5.5;
        const double vy = y + amplitude * std::sin(i * 0.5 + phase);
        if (i == 0) {
            cairo_move_to(cr, x, vy);
        } else {
            cairo_line_to(cr, x, vy);
        }
    }
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, vine);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Thorns sit on every third point. They repeat the curve's formula, so a change to one must be
    // made in both or the thorns leave the vine. i / 3 counts the thorns: i = 1 gives 0 and points
    // up, i = 4 gives 1 and points down.
    for (int i = 1; i < 24; i += 3) {
        const double x = 14 + i * 5.5;
        const double vy = y + amplitude * std::sin(i * 0.5 + phase);
        const double up = (i / 3) % 2 == 0 ? -1.0 : 1.0;
        Figure::polygon(cr, {{x - 4, vy}, {x + 1, vy + up * 14}, {x + 4, vy}}, Colour{0.85, 0.8, 0.55});
    }
}

// Painted from the bottom vine up; the differing phases keep the waves from running parallel.
void brambles(cairo_t* cr) {
    background(cr, Colour{0.5, 0.55, 0.3}, Colour{0.15, 0.2, 0.08});
    thornyVine(cr, 110, 10, 0.0);
    thornyVine(cr, 82, 12, 1.8);
    thornyVine(cr, 54, 9, 3.4);
}

// (cx, cy) is the top middle of the stalk, not the middle of the picture. The stalk reaches 42 *
// scale below it and the cap spans 50 * scale to either side. The cap is painted second to cover
// the stalk's top; outline widths do not scale.
void mushroom(cairo_t* cr, const Colour& cap, const Colour& spots, double cx, double cy, double scale) {
    Palette::roundedRect(cr, cx - 14 * scale, cy, 28 * scale, 42 * scale, 10 * scale);
    Palette::paintShape(cr, Colour{0.96, 0.9, 0.78}, 2.5);
    cairo_move_to(cr, cx - 50 * scale, cy + 6 * scale);
    cairo_curve_to(cr, cx - 48 * scale, cy - 44 * scale, cx + 48 * scale, cy - 44 * scale, cx + 50 * scale,
                   cy + 6 * scale);
    cairo_curve_to(cr, cx + 20 * scale, cy + 14 * scale, cx - 20 * scale, cy + 14 * scale, cx - 50 * scale,
                   cy + 6 * scale);
    cairo_close_path(cr);
    Palette::paintShape(cr, cap, 3.0);
    // Offset x, offset y and radius of each spot, before scaling.
    const std::array<std::array<double, 3>, 4> dots{{{-24, -8, 8}, {4, -22, 9}, {26, -6, 7}, {-4, 2, 5}}};
    for (const auto& d : dots) {
        Palette::ellipse(cr, cx + d[0] * scale, cy + d[1] * scale, d[2] * scale, d[2] * scale * 0.8);
        Palette::setColour(cr, spots);
        cairo_fill(cr);
    }
}

void explodingMushroom(cairo_t* cr) {
    background(cr, Colour{0.95, 0.6, 0.2}, Colour{0.35, 0.12, 0.05});
    // Sixteen points 22.5 degrees apart, alternating between radius 66 and 40, make an
    // eight-pointed burst.
    for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8;
        const double r = i % 2 == 0 ? 66 : 40;
        const double x = 80 + r * std::cos(angle);
        const double y = 74 + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    Palette::paintShape(cr, Colour{1.0, 0.85, 0.3}, 2.0);
    mushroom(cr, Colour{0.88, 0.12, 0.1}, Palette::kWhite, 80, 88, 1.0);
}

void twine(cairo_t* cr, const Colour& vine, const Colour& leaf, bool venom) {
    for (int strand = 0; strand < 2; ++strand) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            const double y = 140 - t * 115;
            // The strands are half a wave apart, so they mirror each other about x = 80 and cross
            // where the sine is zero. The swing narrows from a factor of 30 at the bottom (t = 0)
            // to 18 at the top (t = 1).
            const double x = 80 + 30 * std::sin(t * 9.0 + strand * M_PI) * (1 - t * 0.4);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        Palette::setColour(cr, Palette::kOutline);
        cairo_set_line_width(cr, 13);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        // The second strand lies wholly over the first; its lighter colour keeps them apart at the
        // crossings.
        Palette::setColour(cr, strand == 0 ? vine : vine.lighter(0.2));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double y = 124 - i * 22;
        const double side = i % 2 == 0 ? 1 : -1;
        Figure::blob(cr, 80 + side * 32, y, 13, 7, leaf, side * 0.5);
    }
    if (venom) {
        for (double x : {58.0, 104.0}) {
            cairo_move_to(cr, x, 84);
            cairo_curve_to(cr, x - 7, 98, x + 7, 98, x, 84);
            Palette::paintShape(cr, Colour{0.6, 0.95, 0.3}, 1.5);
        }
    }
}

void greenTwine(cairo_t* cr) {
    background(cr, Colour{0.45, 0.7, 0.35}, Colour{0.08, 0.22, 0.08});
    twine(cr, Colour{0.25, 0.6, 0.15}, Colour{0.45, 0.8, 0.3}, false);
}

void blueTwine(cairo_t* cr) {
    background(cr, Colour{0.4, 0.35, 0.8}, Colour{0.05, 0.05, 0.22});
    twine(cr, Colour{0.2, 0.4, 0.85}, Colour{0.5, 0.35, 0.9}, true);
}

void lava(cairo_t* cr) {
    background(cr, Colour{0.4, 0.15, 0.1}, Colour{0.12, 0.04, 0.03});
    Palette::ellipse(cr, 80, 98, 62, 36);
    Palette::paintShape(cr, Colour{0.3, 0.2, 0.18}, 3.0);
    Palette::ellipse(cr, 80, 96, 52, 28);
    // The gradient is round but the pool is flat: 28 pixels above or below the centre it is only
    // at (28 - 4) / 48 = 0.5, still short of the orange stop, so the dark red shows only towards
    // the left and right ends.
    cairo_pattern_t* hot = cairo_pattern_create_radial(80, 96, 4, 80, 96, 52);
    cairo_pattern_add_color_stop_rgb(hot, 0, 1.0, 0.95, 0.5);
    cairo_pattern_add_color_stop_rgb(hot, 0.6, 1.0, 0.5, 0.08);
    cairo_pattern_add_color_stop_rgb(hot, 1, 0.75, 0.15, 0.05);
    cairo_set_source(cr, hot);
    cairo_fill(cr);
    cairo_pattern_destroy(hot);
    for (const auto& b :
         std::array<std::array<double, 3>, 4>{{{60, 90, 6}, {94, 100, 8}, {78, 84, 4}, {104, 86, 5}}}) {
        Palette::ellipse(cr, b[0], b[1], b[2], b[2] * 0.8);
        Palette::paintShape(cr, Colour{1.0, 0.8, 0.3}, 1.5);
    }
    // Straight up is about -1.57, so these two lean slightly left and right.
    flame(cr, 66, 70, 40, 16, -1.8);
    flame(cr, 96, 72, 34, 14, -1.35);
}

void swamp(cairo_t* cr) {
    background(cr, Colour{0.45, 0.5, 0.3}, Colour{0.12, 0.15, 0.08});
    Palette::ellipse(cr, 80, 100, 64, 34);
    Palette::paintShape(cr, Colour{0.3, 0.38, 0.18}, 3.0);
    Palette::ellipse(cr, 80, 100, 50, 24);
    Palette::setColour(cr, Colour{0.2, 0.3, 0.12});
    cairo_fill(cr);
    for (const auto& b : std::array<std::array<double, 3>, 5>{
             {{62, 96, 8}, {90, 104, 10}, {104, 92, 6}, {76, 82, 5}, {48, 106, 5}}}) {
        Palette::ellipse(cr, b[0], b[1], b[2], b[2]);
        Palette::paintShape(cr, Colour{0.55, 0.65, 0.3}, 1.5);
        Palette::ellipse(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.35, b[2] * 0.3, b[2] * 0.2);
        Palette::setColour(cr, Palette::kWhite, 0.7);
        cairo_fill(cr);
    }
    // Reeds lean 4 pixels outwards. Their tops drop from y = 40 at x = 30 to 50.2 at x = 132, and
    // stem and head must use the same end point.
    for (double x : {30.0, 40.0, 122.0, 132.0}) {
        Figure::limb(cr, x, 108, x + (x < 80 ? -4 : 4), 40 + (x - 30) * 0.1, 4, Colour{0.4, 0.5, 0.2});
        Figure::blob(cr, x + (x < 80 ? -4 : 4), 40 + (x - 30) * 0.1, 4, 11, Colour{0.5, 0.32, 0.15});
    }
}

void lavaMushroom(cairo_t* cr) {
    background(cr, Colour{0.7, 0.3, 0.1}, Colour{0.2, 0.06, 0.03});
    UiPainter::glow(cr, 80, 70, 70, Colour{1.0, 0.6, 0.1}, 0.6);
    mushroom(cr, Colour{1.0, 0.5, 0.08}, Colour{1.0, 0.9, 0.4}, 80, 86, 1.0);
    // Drips start at y = 90, above the cap's lower edge, and so must follow the mushroom. The path
    // stays open at the top: a fill closes it by itself, while a stroke draws no line across the
    // cap.
    for (double x : {50.0, 80.0, 110.0}) {
        cairo_move_to(cr, x - 5, 90);
        cairo_curve_to(cr, x - 6, 104, x + 6, 104, x + 5, 90);
        Palette::paintShape(cr, Colour{1.0, 0.7, 0.2}, 1.5);
    }
}

void stoneWall(cairo_t* cr) {
    background(cr, Colour{0.6, 0.78, 0.92}, Colour{0.25, 0.4, 0.55});
    Palette::roundedRect(cr, 12, 120, 136, 30, 6);
    Palette::setColour(cr, Colour{0.35, 0.5, 0.25});
    cairo_fill(cr);
    // Three courses of blocks, every other one shifted by half a block, cut square at the ends.
    constexpr double kBlockW = 36;
    constexpr double kBlockH = 28;
    // The clip cuts the overhanging blocks at x = 22 and 138. It is dropped again before the
    // wall's outline, which would otherwise lose its outer half.
    cairo_save(cr);
    cairo_rectangle(cr, 22, 40, 116, 3 * kBlockH);
    cairo_clip(cr);
    for (int row = 0; row < 3; ++row) {
        const double y = 40 + row * kBlockH;
        // Even rows start blocks at 22, 58, 94 and 130, odd rows at 4, 40, 76 and 112.
        for (double x = row % 2 == 0 ? 22 : 4; x < 138; x += kBlockW) {
            Palette::roundedRect(cr, x + 1, y + 1, kBlockW - 2, kBlockH - 2, 4);
            // 36 is a multiple of 3, so the remainder is the same along a course: 1, 2 and 0 from
            // top to bottom, mixing in 0.08, 0.16 and no wood.
            Palette::paintShape(cr, Palette::kStone.mix(Palette::kWood, 0.08 * ((row + int(x)) % 3)), 2.5);
        }
    }
    cairo_restore(cr);
    cairo_rectangle(cr, 22, 40, 116, 3 * kBlockH);
    Palette::outline(cr, 3);
    cairo_new_path(cr);
}

// Motifs by spell kind 1..10.
constexpr void (*kMotifs[])(cairo_t*) = {fallingStone, lightning, brambles,     explodingMushroom, greenTwine,
                                         lava,         swamp,     lavaMushroom, stoneWall,         blueTwine};

}  // namespace

Canvas UiSpellIcons::draw(int kind) {
    Canvas canvas(kSide, kSide);
    cairo_t* cr = canvas.cr();
    // Kind 1 is entry 0 and kind 10 entry 9. The table's order has to agree with kSpellIconFiles
    // in UiSpellSelectArt.cpp, which pairs the same kinds with file names.
    if (kind >= 1 && kind <= static_cast<int>(std::size(kMotifs))) {
        kMotifs[kind - 1](cr);
    } else {
        background(cr, Colour{0.3, 0.3, 0.3}, Colour{0.1, 0.1, 0.1});
    }
    rim(cr);
    return canvas;
}
