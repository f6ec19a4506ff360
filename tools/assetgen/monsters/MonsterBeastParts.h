#pragma once

#include "draw/Palette.h"
#include "monsters/MonsterArt.h"

#include <cairo.h>

// The pose of a four-legged monster in one frame, derived from the frame's action.
struct BeastPose {
    double stride = 0;   // leg swing, -1..1
    double bob = 0;      // body lift, pixels (negative is up)
    double lunge = 0;    // forward (negative, to the left) or back (positive) shift, pixels
    double headDip = 0;  // head lowered, pixels
    double jaw = 0;      // mouth opening, pixels
    double fall = 0;     // death progress, 0..1
    bool dead = false;   // eyes shown as crosses

    // The pose for frame f of a kind whose blow lands on the 1-based attack frame hitFrame.
    static BeastPose of(const MonsterFrame& f, int hitFrame);
};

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
    static void wolfBody(cairo_t* cr, double cx, double cy, double footY, const Colour& fur, const BeastPose& pose);
};
