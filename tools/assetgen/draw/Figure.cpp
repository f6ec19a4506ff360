/*
 * Builds character parts as cairo paths and paints them in layers, with Palette supplying the
 * colours, shading and outlines. Each drawing method uses up its path, so the next one starts with
 * an empty path. limb, blob and shadow also restore the context's state, while polygon and eye
 * leave their source and line settings behind.
 */
#include "draw/Figure.h"

#include <algorithm>
#include <cmath>

void Figure::limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
                  const Colour& colour) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Palette::setColour(cr, Palette::kOutline);
    // The same line is stroked three times, widest first, so each layer leaves the edge of the
    // last one visible. A width of 10 gives a 15 pixel outline, a 10 pixel body and a 3.5 pixel
    // highlight.
    cairo_set_line_width(cr, width + Palette::kOutlineWidth * 2);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, colour.lighter(0.25), 0.6);
    cairo_set_line_width(cr, width * 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Figure::blob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& colour,
                  double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    Palette::ellipse(cr, 0, 0, rx, ry);
    // The box is in the moved and rotated coordinates, so the shading turns with the ellipse.
    Palette::shadeFill(cr, colour, -rx, -ry, 2 * rx, 2 * ry);
    Palette::outline(cr);
    // outline() keeps the path and cairo_restore does not bring back an earlier one, so it must be
    // cleared here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void Figure::polygon(cairo_t* cr, std::initializer_list<Point> points, const Colour& colour) {
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            cairo_move_to(cr, p.first, p.second);
            first = false;
        } else {
            cairo_line_to(cr, p.first, p.second);
        }
    }
    cairo_close_path(cr);
    Palette::paintShape(cr, colour);
}

void Figure::eye(cairo_t* cr, double x, double y, double radius, bool angry) {
    Palette::ellipse(cr, x, y, radius, radius * 0.9);
    Palette::setColour(cr, Palette::kWhite);
    cairo_fill_preserve(cr);
    Palette::outline(cr, 1.5);
    // Without this the white's path would still be current and the pupil's fill would cover the
    // whole eye.
    cairo_new_path(cr);
    Palette::ellipse(cr, x - radius * 0.35, y + radius * 0.05, radius * 0.5, radius * 0.55);
    Palette::setColour(cr, Palette::kOutline);
    cairo_fill(cr);
    if (angry) {
        // The brow reuses the outline colour set for the pupil. With radius 10 it runs from (-12,
        // -13) to (11, -6) around the centre, 5 pixels thick; small eyes get at least 2.
        cairo_move_to(cr, x - radius * 1.2, y - radius * 1.3);
        cairo_line_to(cr, x + radius * 1.1, y - radius * 0.6);
        cairo_set_line_width(cr, std::max(2.0, radius * 0.5));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void Figure::shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling lets a unit circle and a round gradient serve for every ellipse. rx and ry must not
    // be zero, as cairo rejects a scale that cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(soft, 1, 0, 0, 0, 0);
    cairo_set_source(cr, soft);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(soft);
    cairo_restore(cr);
}

Figure::Point Figure::lerp(Point a, Point b, double t) {
    return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
}
