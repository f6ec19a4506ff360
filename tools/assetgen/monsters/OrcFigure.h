#pragma once

#include "draw/Palette.h"
#include "monsters/MonsterArt.h"

#include <cairo.h>
#include <functional>

// Colours and build of one kind of orc.
struct OrcLook {
    Colour skin;
    Colour armour;
    Colour trousers;
    double bulk = 1;      // torso width factor
    bool helmet = false;  // iron cap instead of bare head
    Colour helmetColour = Palette::kSteel;
};

// The pose of an orc in one frame.
struct OrcPose {
    double stride = 0;    // leg swing, -1..1
    double bob = 0;       // body lift, pixels (negative is up)
    double armAngle = 0;     // weapon arm direction, radians (cairo: 0 right, pi left, pi/2 down)
    double weaponAngle = 0;  // direction the weapon points from the fist, same convention
    double fall = 0;      // death progress, 0..1
    bool dead = false;

    // The pose for frame f of a kind whose blow lands on the 1-based attack frame hitFrame.
    static OrcPose of(const MonsterFrame& f, int hitFrame);
};

// A standing or riding orc facing left, laid out over a hit box: head at the box top, torso
// filling the box, legs below it. The weapon is drawn by a callback in hand space (origin at
// the fist, x along the weapon's direction).
class OrcFigure {
public:
    using Weapon = std::function<void(cairo_t*)>;

    // A standing orc whose feet are at footY.
    static void drawStanding(cairo_t* cr, const HitBox& box, double footY, const OrcLook& look, const OrcPose& pose,
                             const Weapon& weapon);
    // The upper body of a riding orc whose seat is at seatY (hips), a leg hanging down the mount.
    static void drawRiding(cairo_t* cr, const HitBox& box, double seatY, const OrcLook& look, const OrcPose& pose,
                           const Weapon& weapon);
    // Tips a standing figure backwards about (pivotX, pivotY) as the death progresses.
    static void fallBack(cairo_t* cr, double pivotX, double pivotY, double fall, double maxAngle);

private:
    static void upperBody(cairo_t* cr, const HitBox& box, double hipY, const OrcLook& look, const OrcPose& pose,
                          const Weapon& weapon);
    static void head(cairo_t* cr, double cx, double cy, double radius, const OrcLook& look, bool dead);
};
