/*
 * Supplies the fill, outline and path steps that shapes share. Path helpers add a closed subpath,
 * shadeFill and outline paint it and keep it, and paintShape runs both and then clears it. Source
 * and line settings stay changed afterwards.
 */
#include "draw/Palette.h"

#include <algorithm>
#include <cmath>

void Palette::setColour(cairo_t* cr, const Colour& colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void Palette::shadeFill(cairo_t* cr, const Colour& colour, double x, double y, double w, double h) {
    // The axis leans right as it goes down: a 100x100 box at the origin is lit from (0, 0) to (35,
    // 100).
    cairo_pattern_t* light = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h);
    Colour top = colour.lighter(0.22);
    Colour bottom = colour.darker(0.22);
    cairo_pattern_add_color_stop_rgb(light, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(light, 0.55, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(light, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(light);
}

void Palette::outline(cairo_t* cr, double width) {
    setColour(cr, kOutline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void Palette::paintShape(cairo_t* cr, const Colour& colour, double outlineWidth) {
    double x0, y0, x1, y1;
    // Fill extents ignore line width, so the gradient spans the shape without its outline.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    shadeFill(cr, colour, x0, y0, x1 - x0, y1 - y0);
    if (outlineWidth > 0) {
        outline(cr, outlineWidth);
    }
    cairo_new_path(cr);
}

void Palette::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The lower limit keeps the scale invertible when a radius is 0. Restoring before any stroke
    // keeps the line width even all round.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Palette::roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A 100x20 box with radius 15 gets 10, so the corner arcs never overlap. cairo_arc adds the
    // straight sides between them.
    double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
