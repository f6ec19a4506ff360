#pragma once

#include <cairo.h>

#include <functional>

#include "draw/Palette.h"
#include "monsters/MonsterArt.h"
#include "monsters/OrcLook.h"
#include "monsters/OrcPose.h"

// A standing or riding orc facing left, laid out over a hit box: head at the box top, torso
// filling the box, legs below it. The weapon is drawn by a callback in hand space (origin at
// the fist, x along the weapon's direction).
class OrcFigure {
  public:
    using Weapon = std::function<void(cairo_t*)>;

    // A standing orc whose feet are at footY.
    static void drawStanding(cairo_t* cr, const HitBox& box, double footY, const OrcLook& look,
                             const OrcPose& pose, const Weapon& weapon);
    // The upper body of a riding orc whose seat is at seatY (hips), a leg hanging down the mount.
    static void drawRiding(cairo_t* cr, const HitBox& box, double seatY, const OrcLook& look,
                           const OrcPose& pose, const Weapon& weapon);
    // Tips a standing figure backwards about (pivotX, pivotY) as the death progresses.
    static void fallBack(cairo_t* cr, double pivotX, double pivotY, double fall, double maxAngle);

  private:
    static void upperBody(cairo_t* cr, const HitBox& box, double hipY, const OrcLook& look,
                          const OrcPose& pose, const Weapon& weapon);
    static void head(cairo_t* cr, double cx, double cy, double radius, const OrcLook& look, bool dead);
};
