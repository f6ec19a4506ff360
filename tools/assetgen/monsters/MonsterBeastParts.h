#pragma once

#include <cairo.h>

#include "draw/Palette.h"
#include "monsters/BeastPose.h"
#include "monsters/MonsterArt.h"

// Shared pieces of the four-legged monsters and of the wolves that orcs ride.
class MonsterBeastParts {
  public:
    // Slumps the figure head first to the ground as the death progresses.
    static void topple(cairo_t* cr, const HitBox& box, const BeastPose& pose);
    // Four legs: a front pair at frontX and a back pair at backX, from hipY down to footY.
    static void legs(cairo_t* cr, double frontX, double backX, double hipY, double footY, double width,
                     const Colour& colour, double stride);
    // Two fierce eyes, or crosses once dead.
    static void eyes(cairo_t* cr, double x, double y, double radius, bool dead);
    // A wolf facing left with its body centred at (cx, cy) and its paws at footY.
    static void wolfBody(cairo_t* cr, double cx, double cy, double footY, const Colour& fur,
                         const BeastPose& pose);
};
