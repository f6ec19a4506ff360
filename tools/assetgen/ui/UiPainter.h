#pragma once

#include <cairo.h>

#include <string>

#include "draw/Canvas.h"
#include "draw/Palette.h"

// Drawing pieces of the menus and the battle HUD, in the shared look: parchment panels in wood
// or stone frames with gold studs, glossy outlined buttons, ribbons and outlined text.
// Coordinates are cairo's: pixels, y down, in the current transform.
class UiPainter {
  public:
    // Colours the menus share.
    static constexpr Colour kParchment{0.96, 0.88, 0.68};
    static constexpr Colour kInk{0.35, 0.2, 0.05};  // brown text on parchment
    static constexpr Colour kButtonGreen{0.3, 0.68, 0.22};
    static constexpr Colour kButtonOrange{0.95, 0.55, 0.12};
    static constexpr Colour kButtonBlue{0.2, 0.5, 0.85};
    static constexpr Colour kButtonRed{0.82, 0.22, 0.16};
    static constexpr Colour kRibbonRed{0.72, 0.14, 0.12};
    static constexpr Colour kDarkWood{0.38, 0.23, 0.12};

    // Text centred on (cx, cy), filled and ringed by an outline of outlineWidth pixels (0: none).
    // It shrinks to fit maxWidth (0: any width). Latin and CJK both come from the shipped fonts.
    static void text(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                     const Colour& fill, const Colour& outline, double outlineWidth, double maxWidth = 0,
                     bool bold = true);

    // Adds the outline of text centred on (cx, cy) to the current path, shrunk to fit maxWidth
    // (0: any width), for callers that fill or stroke it their own way.
    static void textPath(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                         double maxWidth, bool bold = true);

    // A parchment sheet filling the rounded box, darker towards its edges, with a thin outline.
    static void parchment(cairo_t* cr, double x, double y, double w, double h, double radius);
    // A wooden frame ring of thickness pixels around the box, with a gold stud in each corner.
    static void woodFrame(cairo_t* cr, double x, double y, double w, double h, double radius,
                          double thickness);
    // A stone frame ring of thickness pixels around the box, with block joints.
    static void stoneFrame(cairo_t* cr, double x, double y, double w, double h, double radius,
                           double thickness);
    // parchment inside a wood frame: the common menu panel, filling the box.
    static void panel(cairo_t* cr, double x, double y, double w, double h);
    // A ribbon banner centred on (cx, cy) with folded tails.
    static void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Colour& colour);
    // A glossy rounded button body filling the box; pressed sits lower and darker.
    static void buttonBody(cairo_t* cr, double x, double y, double w, double h, const Colour& colour,
                           bool pressed);
    // A whole text button canvas: body plus text in white with a dark outline.
    static Canvas textButton(int width, int height, const std::string& label, const Colour& colour,
                             bool pressed);
    // A round glossy button body of radius r centred on (cx, cy).
    static void roundButton(cairo_t* cr, double cx, double cy, double r, const Colour& colour, bool pressed);
    // A soft radial glow of colour, opaque alpha at the centre fading to nothing at radius.
    static void glow(cairo_t* cr, double cx, double cy, double radius, const Colour& colour, double alpha);
    // A five-pointed star centred on (cx, cy); filled gold or an empty dark slot.
    static void star(cairo_t* cr, double cx, double cy, double radius, bool filled);
    // A dark recessed groove (for bars) filling the rounded box.
    static void groove(cairo_t* cr, double x, double y, double w, double h);
    // Fills (and clears) the current path with a vertical gradient: top colour at y, bottom at y + h.
    static void fillVertical(cairo_t* cr, double y, double h, const Colour& top, const Colour& bottom);
};
