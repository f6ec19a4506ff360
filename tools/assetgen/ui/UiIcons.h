#pragma once

#include <cairo.h>

#include "draw/Palette.h"

// Small pictures the menus and the HUD reuse, each drawn centred on (cx, cy) and fitting a
// square of side size pixels, outlined in the shared look.
class UiIcons {
  public:
    static void coin(cairo_t* cr, double cx, double cy, double size);
    // A cut gem; blue for mana crystals, purple for magic stones.
    static void gem(cairo_t* cr, double cx, double cy, double size, const Colour& colour);
    static void musicNote(cairo_t* cr, double cx, double cy, double size);
    static void speaker(cairo_t* cr, double cx, double cy, double size, bool waves);
    // A red bar across the icon area: the switch is off.
    static void strike(cairo_t* cr, double cx, double cy, double size);
    static void pauseBars(cairo_t* cr, double cx, double cy, double size);
    // A chunky arrow head pointing left (direction -1) or right (+1).
    static void chevron(cairo_t* cr, double cx, double cy, double size, int direction, const Colour& colour);
    static void cross(cairo_t* cr, double cx, double cy, double size);
    // A bent arrow pointing back to the left.
    static void backArrow(cairo_t* cr, double cx, double cy, double size);
    static void padlock(cairo_t* cr, double cx, double cy, double size);
    static void sword(cairo_t* cr, double cx, double cy, double size, double angle);
    // A right-pointing play triangle.
    static void play(cairo_t* cr, double cx, double cy, double size, const Colour& colour);
    // A green orc's head facing left.
    static void orcHead(cairo_t* cr, double cx, double cy, double size);
    // A crenellated stone tower, the wall's emblem.
    static void tower(cairo_t* cr, double cx, double cy, double size);
    // A drawn bow with an arrow across it.
    static void bow(cairo_t* cr, double cx, double cy, double size);
    // An open book of spells with a glowing rune.
    static void spellBook(cairo_t* cr, double cx, double cy, double size);
    // A money bag.
    static void bag(cairo_t* cr, double cx, double cy, double size);
    // A heap of count (1..15) coins or gems, size pixels wide, standing on a baseline at cy + size / 2.
    static void coinPile(cairo_t* cr, double cx, double cy, double size, int count);
    static void gemPile(cairo_t* cr, double cx, double cy, double size, int count);
};
