#pragma once

#include <cairo.h>

#include "draw/Colour.h"

// The shared look of all generated art: flat shapes, a soft light-to-dark shading from the top
// left, and a dark outline. Named colours keep menus and battle in one family of tones.
class Palette {
  public:
    // Outline colour of every shape and its width in pixels at 1:1 scale.
    static constexpr Colour kOutline{0.13, 0.09, 0.08};
    static constexpr double kOutlineWidth = 2.5;

    static constexpr Colour kGold{0.98, 0.78, 0.18};
    static constexpr Colour kStone{0.58, 0.55, 0.52};
    static constexpr Colour kWood{0.55, 0.36, 0.2};
    static constexpr Colour kLeaf{0.32, 0.62, 0.24};
    static constexpr Colour kSky{0.55, 0.78, 0.95};
    static constexpr Colour kFire{0.98, 0.45, 0.1};
    static constexpr Colour kIce{0.6, 0.88, 1.0};
    static constexpr Colour kPoison{0.45, 0.85, 0.25};
    static constexpr Colour kMagic{0.62, 0.4, 0.95};
    static constexpr Colour kSkin{0.96, 0.8, 0.66};
    static constexpr Colour kSteel{0.72, 0.76, 0.8};
    static constexpr Colour kWhite{1, 1, 1};
    static constexpr Colour kBlack{0, 0, 0};

    // Sets colour as the source, with alpha 0..1.
    static void setColour(cairo_t* cr, const Colour& colour, double alpha = 1);
    // Fills the current path with colour, lit from the top left of the box (x, y, w, h), and
    // keeps the path.
    static void shadeFill(cairo_t* cr, const Colour& colour, double x, double y, double w, double h);
    // Strokes the current path with the outline colour at width (default kOutlineWidth); keeps it.
    static void outline(cairo_t* cr, double width = kOutlineWidth);
    // shadeFill over the path's own extents, then outline; clears the path.
    static void paintShape(cairo_t* cr, const Colour& colour, double outlineWidth = kOutlineWidth);
    // Path helpers (they add to the current path).
    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
};
