/*
 * Draws the reusable icons as vector shapes on the caller's cairo context. Coordinates are mostly
 * the centre plus a fraction of size, with y growing downwards, so a shape scales as a whole while
 * some outline widths stay fixed in pixels. Parts are painted from back to front, and later ones
 * hide the joints of earlier ones. Apart from sword, the icons do not save the context, so a
 * caller that strokes afterwards must set its own colour, width and caps. The bag reuses the coin,
 * and the piles call coin or gem through a shared layout routine.
 */
#include "ui/UiIcons.h"

#include <algorithm>
#include <cmath>

#include "draw/Figure.h"

namespace {

constexpr Colour kIconWhite{0.98, 0.97, 0.92};
constexpr Colour kStrikeRed{0.88, 0.12, 0.1};

void thickLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& colour) {
    Figure::limb(cr, x0, y0, x1, y1, width, colour);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Palette::ellipse(cr, cx, cy, rx, ry);
    Palette::setColour(cr, Palette::kWhite, alpha);
    cairo_fill(cr);
}

}  // namespace

void UiIcons::coin(cairo_t* cr, double cx, double cy, double size) {
    // A radius of 0.45 leaves a twentieth of size on each side for the outline: 1.9 pixels for a
    // coin of size 38.
    const double r = size * 0.45;
    Palette::ellipse(cr, cx, cy, r, r);
    Palette::paintShape(cr, Palette::kGold, std::max(1.5, size * 0.06));
    Palette::ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    Palette::setColour(cr, Palette::kGold.darker(0.3));
    cairo_set_line_width(cr, std::max(1.0, size * 0.05));
    cairo_stroke(cr);
    // An embossed crown-like mark: three points over a band.
    const double m = r * 0.4;
    cairo_move_to(cr, cx - m, cy + m * 0.6);
    cairo_line_to(cr, cx - m, cy - m * 0.4);
    cairo_line_to(cr, cx - m * 0.5, cy + m * 0.1);
    cairo_line_to(cr, cx, cy - m * 0.7);
    cairo_line_to(cr, cx + m * 0.5, cy + m * 0.1);
    cairo_line_to(cr, cx + m, cy - m * 0.4);
    cairo_line_to(cr, cx + m, cy + m * 0.6);
    cairo_close_path(cr);
    Palette::setColour(cr, Palette::kGold.darker(0.25));
    cairo_fill(cr);
    highlight(cr, cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.14, 0.75);
}

void UiIcons::gem(cairo_t* cr, double cx, double cy, double size, const Colour& colour) {
    const double s = size;
    const double crown = cy - 0.12 * s;
    cairo_move_to(cr, cx - 0.26 * s, cy - 0.34 * s);
    cairo_line_to(cr, cx + 0.26 * s, cy - 0.34 * s);
    cairo_line_to(cr, cx + 0.45 * s, crown);
    cairo_line_to(cr, cx, cy + 0.45 * s);
    cairo_line_to(cr, cx - 0.45 * s, crown);
    cairo_close_path(cr);
    Palette::paintShape(cr, colour, std::max(1.5, s * 0.05));
    // Facets: a lighter crown band and lines down to the point.
    cairo_move_to(cr, cx - 0.26 * s, cy - 0.34 * s);
    cairo_line_to(cr, cx + 0.26 * s, cy - 0.34 * s);
    cairo_line_to(cr, cx + 0.45 * s, crown);
    cairo_line_to(cr, cx - 0.45 * s, crown);
    cairo_close_path(cr);
    Palette::setColour(cr, colour.lighter(0.45), 0.8);
    cairo_fill(cr);
    // The facet lines form one path with several moves, so a single stroke draws them without
    // stray links: the widest line, the V down to the point and two short edges up to the corners
    // of the top.
    Palette::setColour(cr, colour.darker(0.4), 0.9);
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    cairo_move_to(cr, cx - 0.45 * s, crown);
    cairo_line_to(cr, cx + 0.45 * s, crown);
    cairo_move_to(cr, cx - 0.12 * s, crown);
    cairo_line_to(cr, cx, cy + 0.45 * s);
    cairo_line_to(cr, cx + 0.12 * s, crown);
    cairo_move_to(cr, cx - 0.12 * s, crown);
    cairo_line_to(cr, cx - 0.26 * s, cy - 0.34 * s);
    cairo_move_to(cr, cx + 0.12 * s, crown);
    cairo_line_to(cr, cx + 0.26 * s, cy - 0.34 * s);
    cairo_stroke(cr);
    highlight(cr, cx - 0.14 * s, cy - 0.24 * s, 0.08 * s, 0.04 * s, 0.85);
}

void UiIcons::musicNote(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    const double stem = std::max(2.0, s * 0.08);
    const double leftX = cx - 0.12 * s;  // stems stand on the right of their heads
    const double rightX = cx + 0.3 * s;
    // The beam rises to the right by 0.12 of size. The stems start inside it and end inside the
    // note heads, so no gap shows where the parts meet.
    Figure::polygon(cr,
                    {{leftX - stem / 2, cy - 0.3 * s},
                     {rightX + stem / 2, cy - 0.42 * s},
                     {rightX + stem / 2, cy - 0.27 * s},
                     {leftX - stem / 2, cy - 0.15 * s}},
                    kIconWhite);
    thickLine(cr, leftX, cy - 0.2 * s, leftX, cy + 0.24 * s, stem, kIconWhite);
    thickLine(cr, rightX, cy - 0.32 * s, rightX, cy + 0.13 * s, stem, kIconWhite);
    Figure::blob(cr, leftX - 0.1 * s, cy + 0.27 * s, 0.14 * s, 0.1 * s, kIconWhite, -0.4);
    Figure::blob(cr, rightX - 0.1 * s, cy + 0.16 * s, 0.14 * s, 0.1 * s, kIconWhite, -0.4);
}

void UiIcons::speaker(cairo_t* cr, double cx, double cy, double size, bool waves) {
    const double s = size;
    cairo_move_to(cr, cx - 0.4 * s, cy - 0.13 * s);
    cairo_line_to(cr, cx - 0.2 * s, cy - 0.13 * s);
    cairo_line_to(cr, cx + 0.05 * s, cy - 0.36 * s);
    cairo_line_to(cr, cx + 0.05 * s, cy + 0.36 * s);
    cairo_line_to(cr, cx - 0.2 * s, cy + 0.13 * s);
    cairo_line_to(cr, cx - 0.4 * s, cy + 0.13 * s);
    cairo_close_path(cr);
    Palette::paintShape(cr, kIconWhite, 2.0);
    if (!waves) {
        return;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {0.2, 0.34}) {
        // cairo_arc adds a line from the current point if there is one, so the path is cleared
        // first. The other icons that begin with an arc do the same.
        cairo_new_path(cr);
        cairo_arc(cr, cx + 0.05 * s, cy, r * s, -0.8, 0.8);
        Palette::setColour(cr, Palette::kOutline);
        // The path is stroked twice: dark and 3 pixels wider first, then white, which leaves a 1.5
        // pixel border on both sides. The back arrow, the padlock's shackle and the bow are built
        // the same way with other widths.
        cairo_set_line_width(cr, s * 0.1 + 3);
        cairo_stroke_preserve(cr);
        Palette::setColour(cr, kIconWhite);
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke(cr);
    }
}

void UiIcons::strike(cairo_t* cr, double cx, double cy, double size) {
    // The offset applies to both axes, so the bar is about as long as size: 2 x 0.36 x 1.41 =
    // 1.02.
    const double d = size * 0.36;
    thickLine(cr, cx - d, cy - d, cx + d, cy + d, size * 0.11, kStrikeRed);
}

void UiIcons::pauseBars(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.18;
    const double h = size * 0.62;
    // These are left edges, not centres: the bars are centred 0.2 of size either side of cx, which
    // leaves a gap of 0.22 between them.
    for (double x : {cx - size * 0.2 - w / 2, cx + size * 0.2 - w / 2}) {
        Palette::roundedRect(cr, x, cy - h / 2, w, h, w * 0.3);
        Palette::paintShape(cr, kIconWhite, 2.5);
    }
}

void UiIcons::chevron(cairo_t* cr, double cx, double cy, double size, int direction, const Colour& colour) {
    // Every x offset is multiplied by d, so one set of points serves both directions. Zero counts
    // as right.
    const double d = direction < 0 ? -1.0 : 1.0;
    const double s = size;
    cairo_move_to(cr, cx + d * 0.38 * s, cy);
    cairo_line_to(cr, cx - d * 0.12 * s, cy - 0.4 * s);
    cairo_line_to(cr, cx - d * 0.12 * s, cy - 0.16 * s);
    cairo_line_to(cr, cx - d * 0.38 * s, cy - 0.16 * s);
    cairo_line_to(cr, cx - d * 0.38 * s, cy + 0.16 * s);
    cairo_line_to(cr, cx - d * 0.12 * s, cy + 0.16 * s);
    cairo_line_to(cr, cx - d * 0.12 * s, cy + 0.4 * s);
    cairo_close_path(cr);
    Palette::paintShape(cr, colour, 2.5);
}

void UiIcons::cross(cairo_t* cr, double cx, double cy, double size) {
    const double d = size * 0.28;
    thickLine(cr, cx - d, cy - d, cx + d, cy + d, size * 0.16, kIconWhite);
    thickLine(cr, cx - d, cy + d, cx + d, cy - d, size * 0.16, kIconWhite);
}

void UiIcons::backArrow(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    // The shaft bends from the lower right up and over to the left.
    cairo_new_path(cr);
    // Angles grow clockwise because y points down, so this is the right half of a circle, starting
    // at its top, 0.23 of size above cy. The arrow head is centred on that same height, so arc and
    // head have to change together.
    cairo_arc(cr, cx, cy + 0.05 * s, 0.28 * s, -M_PI / 2, M_PI / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 0.16 * s + 5);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, kIconWhite);
    cairo_set_line_width(cr, 0.16 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 0.38 * s, cy - 0.23 * s);
    cairo_line_to(cr, cx, cy - 0.45 * s);
    cairo_line_to(cr, cx, cy - 0.01 * s);
    cairo_close_path(cr);
    Palette::paintShape(cr, kIconWhite, 2.5);
}

void UiIcons::padlock(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    cairo_new_path(cr);
    // The arc runs from the left over the top and continues down the right leg; the left leg is a
    // separate piece. Both legs end 0.1 of size below the top of the body, which is painted
    // afterwards and hides the cut ends.
    cairo_arc(cr, cx, cy - 0.1 * s, 0.22 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 0.22 * s, cy + 0.05 * s);
    cairo_move_to(cr, cx - 0.22 * s, cy + 0.05 * s);
    cairo_line_to(cr, cx - 0.22 * s, cy - 0.1 * s);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 0.1 * s + 5);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kSteel);
    cairo_set_line_width(cr, 0.1 * s);
    cairo_stroke(cr);
    Palette::roundedRect(cr, cx - 0.34 * s, cy - 0.05 * s, 0.68 * s, 0.5 * s, 0.08 * s);
    Palette::paintShape(cr, Palette::kGold, 3.0);
    Palette::ellipse(cr, cx, cy + 0.13 * s, 0.07 * s, 0.07 * s);
    cairo_move_to(cr, cx - 0.04 * s, cy + 0.15 * s);
    cairo_line_to(cr, cx + 0.04 * s, cy + 0.15 * s);
    cairo_line_to(cr, cx + 0.05 * s, cy + 0.32 * s);
    cairo_line_to(cr, cx - 0.05 * s, cy + 0.32 * s);
    cairo_close_path(cr);
    Palette::setColour(cr, Palette::kOutline);
    cairo_fill(cr);
}

void UiIcons::sword(cairo_t* cr, double cx, double cy, double size, double angle) {
    const double s = size;
    // Moving and turning the axes lets the sword be drawn upright around (0, 0), with its tip
    // towards negative y. The angle is in radians, clockwise. The sword reaches 0.47 of size both
    // ways along its length, so it keeps within size when turned. The restore at the end gives the
    // caller its axes back.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -0.05 * s, 0.1 * s);
    cairo_line_to(cr, -0.05 * s, -0.38 * s);
    cairo_line_to(cr, 0, -0.47 * s);
    cairo_line_to(cr, 0.05 * s, -0.38 * s);
    cairo_line_to(cr, 0.05 * s, 0.1 * s);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kSteel, 2.0);
    Palette::roundedRect(cr, -0.18 * s, 0.1 * s, 0.36 * s, 0.07 * s, 0.03 * s);
    Palette::paintShape(cr, Palette::kGold, 2.0);
    Palette::roundedRect(cr, -0.04 * s, 0.17 * s, 0.08 * s, 0.2 * s, 0.02 * s);
    Palette::paintShape(cr, Palette::kWood, 2.0);
    Palette::ellipse(cr, 0, 0.41 * s, 0.06 * s, 0.06 * s);
    Palette::paintShape(cr, Palette::kGold, 2.0);
    cairo_restore(cr);
}

void UiIcons::play(cairo_t* cr, double cx, double cy, double size, const Colour& colour) {
    const double s = size;
    // The triangle's bounding box is centred 0.06 of size right of cx and its centre of mass lies
    // 0.06 left of it, a compromise that makes the shape look centred.
    cairo_move_to(cr, cx - 0.3 * s, cy - 0.4 * s);
    cairo_line_to(cr, cx + 0.42 * s, cy);
    cairo_line_to(cr, cx - 0.3 * s, cy + 0.4 * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Palette::paintShape(cr, colour, 3.0);
}

void UiIcons::orcHead(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    const Colour skin{0.45, 0.7, 0.3};
    // The ears go first so the head covers the inner corner of each: it lies 0.25 of size from cx,
    // and the head is 0.33 wide to either side.
    Figure::polygon(
        cr, {{cx + 0.25 * s, cy - 0.05 * s}, {cx + 0.47 * s, cy - 0.25 * s}, {cx + 0.33 * s, cy + 0.1 * s}},
        skin.darker(0.1));
    Figure::polygon(
        cr, {{cx - 0.25 * s, cy - 0.05 * s}, {cx - 0.47 * s, cy - 0.25 * s}, {cx - 0.33 * s, cy + 0.1 * s}},
        skin.darker(0.1));
    Figure::blob(cr, cx, cy, 0.33 * s, 0.38 * s, skin);
    Figure::eye(cr, cx - 0.13 * s, cy - 0.08 * s, 0.08 * s, true);
    Figure::eye(cr, cx + 0.11 * s, cy - 0.08 * s, 0.08 * s, true);
    Figure::polygon(
        cr, {{cx - 0.16 * s, cy + 0.2 * s}, {cx - 0.1 * s, cy + 0.05 * s}, {cx - 0.05 * s, cy + 0.2 * s}},
        Palette::kWhite);
    Figure::polygon(
        cr, {{cx + 0.04 * s, cy + 0.2 * s}, {cx + 0.1 * s, cy + 0.05 * s}, {cx + 0.15 * s, cy + 0.2 * s}},
        Palette::kWhite);
}

void UiIcons::tower(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    const double left = cx - 0.32 * s;
    const double right = cx + 0.32 * s;
    const double top = cy - 0.3 * s;
    const double bottom = cy + 0.45 * s;
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, left, top - 0.14 * s);
    for (int i = 0; i < 3; ++i) {
        const double x = left + i * 0.24 * s;
        cairo_line_to(cr, x + 0.14 * s, top - 0.14 * s);
        cairo_line_to(cr, x + 0.14 * s, top);
        cairo_line_to(cr, x + 0.24 * s, top);
        cairo_line_to(cr, x + 0.24 * s, top - 0.14 * s);
    }
    cairo_line_to(cr, right, top - 0.14 * s);
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kStone, 2.5);
    Palette::setColour(cr, Palette::kStone.darker(0.4));
    cairo_set_line_width(cr, 1.2);
    // The course lines gather in one path for a single stroke from wall to wall. The door is
    // painted after them so they do not cross it.
    for (double y = top + 0.15 * s; y < bottom; y += 0.15 * s) {
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, right, y);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, bottom - 0.2 * s, 0.12 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 0.12 * s, bottom);
    cairo_line_to(cr, cx - 0.12 * s, bottom);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kWood.darker(0.3), 2.0);
}

void UiIcons::bow(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    cairo_new_path(cr);
    // The stave is an arc around a point left of cx, reaching 1 radian up and down. Its belly lies
    // 0.1 of size right of cx, where the arrow crosses it.
    cairo_arc(cr, cx - 0.45 * s, cy, 0.55 * s, -1.0, 1.0);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 0.1 * s + 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kWood.lighter(0.1));
    cairo_set_line_width(cr, 0.1 * s);
    cairo_stroke(cr);
    // These are the ends of the same arc, so the string meets the stave. For size 100 they lie
    // 15.3 left of cx and 46.3 above and below cy, and the string is drawn back to 20 left of cx,
    // a shallow V. A change to the arc has to be repeated here.
    const double tipX = cx - 0.45 * s + 0.55 * s * std::cos(1.0);
    const double tipY = 0.55 * s * std::sin(1.0);
    Palette::setColour(cr, Palette::kWhite);
    cairo_set_line_width(cr, std::max(1.5, s * 0.025));
    cairo_move_to(cr, tipX, cy - tipY);
    cairo_line_to(cr, cx - 0.2 * s, cy);
    cairo_line_to(cr, tipX, cy + tipY);
    cairo_stroke(cr);
    thickLine(cr, cx - 0.25 * s, cy, cx + 0.3 * s, cy, 0.05 * s, Palette::kWood.lighter(0.3));
    Figure::polygon(cr, {{cx + 0.45 * s, cy}, {cx + 0.28 * s, cy - 0.08 * s}, {cx + 0.28 * s, cy + 0.08 * s}},
                    Palette::kSteel);
    Figure::polygon(cr, {{cx - 0.25 * s, cy}, {cx - 0.36 * s, cy - 0.09 * s}, {cx - 0.3 * s, cy}},
                    Palette::kFire);
    Figure::polygon(cr, {{cx - 0.25 * s, cy}, {cx - 0.36 * s, cy + 0.09 * s}, {cx - 0.3 * s, cy}},
                    Palette::kFire);
}

void UiIcons::spellBook(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    // The cover goes first and is larger than the pages, so a rim of it stays visible: 0.04 of
    // size at the sides and 0.08 below.
    Figure::polygon(cr,
                    {{cx - 0.46 * s, cy - 0.22 * s},
                     {cx, cy - 0.12 * s},
                     {cx + 0.46 * s, cy - 0.22 * s},
                     {cx + 0.46 * s, cy + 0.3 * s},
                     {cx, cy + 0.4 * s},
                     {cx - 0.46 * s, cy + 0.3 * s}},
                    Palette::kMagic.darker(0.3));
    Figure::polygon(cr,
                    {{cx - 0.42 * s, cy - 0.3 * s},
                     {cx, cy - 0.2 * s},
                     {cx, cy + 0.32 * s},
                     {cx - 0.42 * s, cy + 0.22 * s}},
                    Colour{0.98, 0.94, 0.82});
    Figure::polygon(cr,
                    {{cx + 0.42 * s, cy - 0.3 * s},
                     {cx, cy - 0.2 * s},
                     {cx, cy + 0.32 * s},
                     {cx + 0.42 * s, cy + 0.22 * s}},
                    Colour{0.98, 0.94, 0.82});
    Palette::setColour(cr, Palette::kMagic, 0.9);
    cairo_set_line_width(cr, std::max(1.5, s * 0.03));
    for (double x : {cx - 0.21 * s, cx + 0.21 * s}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, cy, 0.1 * s, 0, 2 * M_PI);
        // Moving first keeps the line from being joined to the end of the circle.
        cairo_move_to(cr, x, cy - 0.14 * s);
        cairo_line_to(cr, x, cy + 0.14 * s);
        cairo_stroke(cr);
    }
}

void UiIcons::bag(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    const Colour cloth{0.72, 0.52, 0.3};
    cairo_move_to(cr, cx - 0.12 * s, cy - 0.25 * s);
    // The two curves mirror each other and meet at the bottom centre. Their control points at 0.5
    // only pull on them: the bag bulges to about 0.39 of size on either side.
    cairo_curve_to(cr, cx - 0.5 * s, cy - 0.05 * s, cx - 0.5 * s, cy + 0.45 * s, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx + 0.5 * s, cy + 0.45 * s, cx + 0.5 * s, cy - 0.05 * s, cx + 0.12 * s,
                   cy - 0.25 * s);
    cairo_close_path(cr);
    Palette::paintShape(cr, cloth, 2.5);
    Figure::polygon(cr,
                    {{cx - 0.12 * s, cy - 0.25 * s},
                     {cx - 0.24 * s, cy - 0.44 * s},
                     {cx, cy - 0.36 * s},
                     {cx + 0.24 * s, cy - 0.44 * s},
                     {cx + 0.12 * s, cy - 0.25 * s}},
                    cloth.darker(0.1));
    // The band hides the seam between body and neck, which meet 0.25 of size above the centre.
    Palette::roundedRect(cr, cx - 0.16 * s, cy - 0.3 * s, 0.32 * s, 0.07 * s, 0.03 * s);
    Palette::paintShape(cr, Palette::kGold, 1.5);
    coin(cr, cx, cy + 0.14 * s, 0.36 * s);
}

namespace {

// Items stacked in a pyramid whose base row is just wide enough for count; baseline at
// cy + size / 2. draw(x, y, itemSize, index) paints one item.
template <typename Draw>
void pyramid(double cx, double cy, double size, int count, double spacing, Draw draw) {
    // The limits keep the heap at five rows or fewer, and a count of 0 or less still draws one
    // item.
    const int n = std::clamp(count, 1, 15);
    // The smallest base whose full pyramid, base x (base + 1) / 2, holds n items. For 7 items:
    // (sqrt(57) - 1) / 2 = 3.27, rounded up to 4, since a base of 3 holds only 6.
    const int base = static_cast<int>(std::ceil((std::sqrt(8.0 * n + 1) - 1) / 2));
    // With spacing below 1 neighbours overlap, and the base row is (base - 1) x spacing + 1 items
    // wide; this makes that width equal size. With size 100, base 4 and spacing 0.85 an item is
    // 100 / 3.55 = 28.2 pixels.
    const double item = size / (base * spacing + (1 - spacing));
    int placed = 0;
    for (int row = 0; placed < n; ++row) {
        // The loops stop once n items are placed, so the last row may be part full; its items take
        // the places from the left.
        const int inRow = std::max(1, base - row);
        for (int i = 0; i < inRow && placed < n; ++i, ++placed) {
            const double x = cx + (i - (inRow - 1) / 2.0) * item * spacing;
            // The bottom row rests on the baseline. Each further row rises by 0.6 of an item and
            // is painted later, so it overlaps the row below.
            const double y = cy + size / 2 - item / 2 - row * item * 0.6;
            draw(x, y, item, placed);
        }
    }
}

}  // namespace

void UiIcons::coinPile(cairo_t* cr, double cx, double cy, double size, int count) {
    pyramid(cx, cy, size, count, 0.85, [&](double x, double y, double item, int) { coin(cr, x, y, item); });
}

void UiIcons::gemPile(cairo_t* cr, double cx, double cy, double size, int count) {
    const Colour shades[] = {Palette::kMagic, Colour{0.55, 0.3, 0.9}, Colour{0.75, 0.45, 1.0}};
    // The index counts on across rows, so the three shades take turns through the whole heap.
    // Capturing by reference works because pyramid calls draw before it returns and keeps no copy.
    pyramid(cx, cy, size, count, 0.8,
            [&](double x, double y, double item, int index) { gem(cr, x, y, item, shades[index % 3]); });
}
