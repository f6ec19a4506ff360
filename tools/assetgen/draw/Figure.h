#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "draw/Palette.h"

// Drawing pieces for characters in the shared look: outlined, softly shaded limbs, bodies,
// eyes and polygons. Coordinates are cairo's (pixels, y down) in the current transform.
class Figure {
  public:
    using Point = std::pair<double, double>;

    // A rounded limb from (x0, y0) to (x1, y1), width pixels thick, with an outline.
    static void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
                     const Colour& colour);
    // A shaded, outlined ellipse centred at (cx, cy), turned by angle radians (clockwise).
    static void blob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& colour,
                     double angle = 0);
    // A shaded, outlined closed polygon.
    static void polygon(cairo_t* cr, std::initializer_list<Point> points, const Colour& colour);
    // An eye: white with a dark pupil looking left (the way monsters walk); angry adds a brow.
    static void eye(cairo_t* cr, double x, double y, double radius, bool angry);
    // A soft dark ellipse under a figure, on the ground.
    static void shadow(cairo_t* cr, double cx, double cy, double rx, double ry);
    // The point at fraction t (0..1) of the way from a to b.
    static Point lerp(Point a, Point b, double t);
};
