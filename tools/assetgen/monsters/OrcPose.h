#pragma once

#include "monsters/MonsterFrame.h"

// The pose of an orc in one frame.
struct OrcPose {
    double stride = 0;       // leg swing, -1..1
    double bob = 0;          // body lift, pixels (negative is up)
    double armAngle = 0;     // weapon arm direction, radians (cairo: 0 right, pi left, pi/2 down)
    double weaponAngle = 0;  // direction the weapon points from the fist, same convention
    double fall = 0;         // death progress, 0..1
    bool dead = false;

    // The pose for frame f of a kind whose blow lands on the 1-based attack frame hitFrame.
    static OrcPose of(const MonsterFrame& f, int hitFrame);
};
