#include "monsters/OrcPose.h"

#include <cmath>

namespace {

// Arm and weapon directions at rest, fully wound up and at the blow (radians, cairo convention):
// the weapon is held upright, raised back over the head, then brought down in front. The arm
// winds up through the back (angles falling through 0) and is back at rest on the blow, where
// the weapon chops down in front of the fist: so fist and weapon stay inside the frame on the
// side the monster faces.
constexpr double kArmRest = 0.6 * M_PI;
constexpr double kArmRaised = -0.6 * M_PI;
constexpr double kWeaponRest = 1.45 * M_PI;
constexpr double kWeaponRaised = 1.8 * M_PI;
constexpr double kWeaponStruck = 0.6 * M_PI;

double mixAngle(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

OrcPose OrcPose::of(const MonsterFrame& f, int hitFrame) {
    OrcPose pose;
    pose.armAngle = kArmRest;
    pose.weaponAngle = kWeaponRest;
    switch (f.action) {
        case MonsterAction::Run:
            pose.stride = std::sin(f.cycle());
            pose.bob = -3 * std::abs(std::cos(f.cycle()));
            pose.armAngle = kArmRest + 0.15 * std::sin(f.cycle());
            pose.weaponAngle = kWeaponRest + 0.08 * std::sin(f.cycle());
            break;
        case MonsterAction::Attack:
        case MonsterAction::Skill:
        case MonsterAction::Skill2: {
            double s = f.strike(hitFrame);
            pose.armAngle = s >= 0 ? mixAngle(kArmRest, kArmRaised, s) : kArmRest;
            // After the blow the weapon comes back up behind the fist (through 0), not out in front.
            pose.weaponAngle = s >= 0 ? mixAngle(kWeaponRest, kWeaponRaised, s)
                                      : mixAngle(kWeaponRest - 2 * M_PI, kWeaponStruck, -s);
            pose.stride = s < 0 ? 0.4 * s : 0.15 * s;
            break;
        }
        case MonsterAction::Death:
            pose.fall = f.progress();
            pose.dead = pose.fall > 0.25;
            pose.armAngle = kArmRest + 0.6 * pose.fall;
            pose.weaponAngle = kWeaponRest - 0.5 * pose.fall;
            break;
    }
    return pose;
}
