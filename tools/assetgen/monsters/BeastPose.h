#pragma once

#include "monsters/MonsterFrame.h"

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
