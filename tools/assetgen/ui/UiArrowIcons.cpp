/*
 * Paints an arrow icon with cairo from a table of looks, one row per arrow kind. draw picks the
 * row, shifts and tilts the coordinate system, then calls the painters from back to front: trail,
 * shaft, fletching, head. The painters can therefore treat the arrow as lying flat on the x axis,
 * with its point towards positive x. The extra marks go on top at the end, except the halo, which
 * is painted before the shaft so that it shines from behind.
 */
#include "ui/UiArrowIcons.h"

#include <cmath>

#include "draw/Figure.h"
#include "draw/Palette.h"
#include "ui/UiPainter.h"

namespace {

// A new outline needs a case in head(); without one the arrow is drawn with a bare shaft end.
enum class Head { Broad, Needle, Heavy, Barbed, Crystal, Winged };
enum class Extra { None, Wind, Drips, Frost, Halo };

// The table rows fill these fields by position, so a field moved or inserted here must move in
// every row too. Wind and drips reuse the trail colour, while frost and halo have fixed colours.
struct ArrowLook {
    Colour trail;  // the kind's shot-trail colour in battle
    Colour shaft;
    double shaftWidth;
    Head head;
    Colour headColour;
    Colour fletching;
    // Distance from kTail to where the feathers' front edge meets the shaft: 26 puts it at x =
    // -36.
    double fletchLength;
    Extra extra;
};

// Rows by arrow kind 0..5; trail colours match the battle's shot trails.
const ArrowLook kLooks[] = {
    {{0.996, 0.996, 1.0}, Palette::kWood, 6, Head::Broad, Palette::kSteel, Palette::kWhite, 26, Extra::None},
    {{0.25, 0.94, 0.93},
     Colour{0.75, 0.9, 0.85},
     4,
     Head::Needle,
     Colour{0.6, 0.95, 0.95},
     Colour{0.5, 0.95, 0.9},
     40,
     Extra::Wind},
    {{0.98, 0.98, 0.45},
     Palette::kWood.darker(0.2),
     9,
     Head::Heavy,
     Colour{0.98, 0.85, 0.2},
     Colour{0.95, 0.6, 0.15},
     28,
     Extra::None},
    {{0.08, 0.96, 0.2},
     Colour{0.3, 0.4, 0.2},
     6,
     Head::Barbed,
     Colour{0.35, 0.85, 0.25},
     Colour{0.2, 0.5, 0.15},
     28,
     Extra::Drips},
    {{0.25, 0.9, 0.9},
     Colour{0.75, 0.88, 0.95},
     6,
     Head::Crystal,
     Colour{0.7, 0.92, 1.0},
     Palette::kWhite,
     28,
     Extra::Frost},
    {{0.14, 0.62, 0.75},
     Colour{0.15, 0.25, 0.55},
     7,
     Head::Winged,
     Palette::kGold,
     Colour{0.2, 0.4, 0.85},
     32,
     Extra::Halo},
};

constexpr double kTail = -62;  // shaft ends, pixels along the arrow from the icon centre
// Heads are placed relative to this and reach 26 to 32 pixels beyond it, so the longest point ends
// at x = 80.
constexpr double kTip = 48;

void trail(cairo_t* cr, const Colour& colour) {
    cairo_save(cr);
    // Squashes the round gradient into a streak 70 pixels long and about 15 high to each side of
    // its centre. The surrounding save and restore keep the squash from distorting the rest of the
    // arrow.
    cairo_scale(cr, 1.0, 0.22);
    cairo_pattern_t* streak = cairo_pattern_create_radial(kTail - 10, 0, 2, kTail - 10, 0, 70);
    cairo_pattern_add_color_stop_rgba(streak, 0, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(streak, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, streak);
    cairo_arc(cr, kTail - 10, 0, 70, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one created
    // here.
    cairo_pattern_destroy(streak);
    cairo_restore(cr);
}

void head(cairo_t* cr, const ArrowLook& look) {
    const Colour& c = look.headColour;
    switch (look.head) {
        case Head::Broad:
            Figure::polygon(cr, {{kTip + 26, 0}, {kTip - 2, -13}, {kTip + 4, 0}, {kTip - 2, 13}}, c);
            break;
        case Head::Needle:
            Figure::polygon(cr, {{kTip + 32, 0}, {kTip, -7}, {kTip, 7}}, c);
            break;
        case Head::Heavy:
            Figure::polygon(
                cr, {{kTip + 30, 0}, {kTip + 6, -18}, {kTip - 4, -12}, {kTip - 4, 12}, {kTip + 6, 18}}, c);
            break;
        case Head::Barbed:
            Figure::polygon(cr,
                            {{kTip + 28, 0},
                             {kTip + 2, -15},
                             {kTip + 8, -4},
                             {kTip - 6, -10},
                             {kTip - 2, 0},
                             {kTip - 6, 10},
                             {kTip + 8, 4},
                             {kTip + 2, 15}},
                            c);
            break;
        case Head::Crystal:
            Figure::polygon(
                cr, {{kTip + 30, 0}, {kTip + 10, -14}, {kTip - 4, -6}, {kTip - 4, 6}, {kTip + 10, 14}}, c);
            // A pale line along the middle, drawn over the filled outline, suggests a facet.
            Palette::setColour(cr, Palette::kWhite, 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, kTip + 28, 0);
            cairo_line_to(cr, kTip - 2, 0);
            cairo_stroke(cr);
            break;
        case Head::Winged:
            // The wings come first, in a darker shade, so that the blade and then the blue gem
            // cover their inner ends.
            Figure::polygon(cr, {{kTip - 2, -4}, {kTip - 14, -22}, {kTip + 8, -8}}, c.darker(0.15));
            Figure::polygon(cr, {{kTip - 2, 4}, {kTip - 14, 22}, {kTip + 8, 8}}, c.darker(0.15));
            Figure::polygon(cr, {{kTip + 30, 0}, {kTip + 4, -12}, {kTip - 2, 0}, {kTip + 4, 12}}, c);
            Figure::blob(cr, kTip + 6, 0, 4, 4, Colour{0.3, 0.55, 1.0});
            break;
    }
}

void fletching(cairo_t* cr, const ArrowLook& look) {
    // The sign of side mirrors one feather across the shaft. Its inner edge starts at half the
    // shaft width, so a thicker shaft pushes the roots outwards and leaves no gap.
    for (int side : {-1, 1}) {
        Figure::polygon(cr,
                        {{kTail + look.fletchLength, side * look.shaftWidth / 2},
                         {kTail + 4, side * 16.0},
                         {kTail - 6, side * 16.0},
                         {kTail, side * look.shaftWidth / 2}},
                        look.fletching);
    }
}

void extra(cairo_t* cr, const ArrowLook& look) {
    switch (look.extra) {
        case Extra::None:
            break;
        case Extra::Wind:
            Palette::setColour(cr, look.trail, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Every height is a multiple of y, so the two strokes mirror each other: the lower one
            // starts at 22, bulges, dips and ends at 19.8.
            for (double y : {-22.0, 22.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, -40, y);
                cairo_curve_to(cr, -10, y * 1.3, 10, y * 0.6, 30, y * 0.9);
                cairo_stroke(cr);
            }
            break;
        case Extra::Drips:
            for (double x : {kTip + 4, kTip + 14}) {
                cairo_move_to(cr, x, 8);
                // The curve starts and ends at the same point, which closes it into a drop; with
                // control points at 20 it reaches down to y = 17.
                cairo_curve_to(cr, x - 6, 20, x + 6, 20, x, 8);
                Palette::paintShape(cr, look.trail, 1.5);
            }
            break;
        case Extra::Frost:
            Palette::setColour(cr, Palette::kWhite, 0.95);
            cairo_set_line_width(cr, 2);
            for (double x : {-20.0, 12.0, kTip + 36}) {
                // Three lines through one centre, 60 degrees apart, make a six-pointed star 12
                // pixels across. All three stars gather in one path and are stroked together after
                // the loops.
                for (int k = 0; k < 3; ++k) {
                    const double a = k * M_PI / 3;
                    cairo_move_to(cr, x - 6 * std::cos(a), -16 - 6 * std::sin(a));
                    cairo_line_to(cr, x + 6 * std::cos(a), -16 + 6 * std::sin(a));
                }
            }
            cairo_stroke(cr);
            break;
        case Extra::Halo:
            UiPainter::glow(cr, kTip + 10, 0, 34, Colour{0.4, 0.7, 1.0}, 0.55);
            break;
    }
}

}  // namespace

Canvas UiArrowIcons::draw(int kind) {
    // An unknown kind gets the plain arrow of row 0. The 6 must grow with the table, or new rows
    // are never reached.
    const ArrowLook& look = kLooks[kind >= 0 && kind < 6 ? kind : 0];
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // Moving the origin before rotating makes the arrow turn about its own centre rather than the
    // canvas corner.
    cairo_translate(cr, kWidth / 2.0 - 6, kHeight / 2.0);
    // y points down in cairo, so a negative angle lifts the point: x = 80 lands about 70 right of
    // the origin and 38 above it.
    cairo_rotate(cr, -0.5);  // flying up to the right
    trail(cr, look.trail);
    if (look.extra == Extra::Halo) {
        extra(cr, look);
    }
    // Runs before fletching and head so that they cover the two ends of the shaft.
    Figure::limb(cr, kTail, 0, kTip, 0, look.shaftWidth, look.shaft);
    fletching(cr, look);
    head(cr, look);
    if (look.extra != Extra::Halo) {
        extra(cr, look);
    }
    return canvas;
}
