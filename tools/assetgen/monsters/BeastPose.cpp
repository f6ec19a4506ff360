/*
 * Turns a monster frame's action and timing into pose offsets; an action sets only the fields it
 * moves, and the rest keep their zero defaults.
 */
#include "monsters/BeastPose.h"

#include <cmath>

BeastPose BeastPose::of(const MonsterFrame& f, int hitFrame) {
    BeastPose pose;
    switch (f.action) {
        case MonsterAction::Run:
            pose.stride = std::sin(f.cycle());
            pose.bob = -3 * std::abs(std::cos(f.cycle()));
            pose.jaw = 2;
            break;
        case MonsterAction::Attack:
        case MonsterAction::Skill:
        case MonsterAction::Skill2: {
            double s = f.strike(hitFrame);
            // A negative strike moves the body forward, twice as far as a positive one moves it
            // back: -0.5 gives -6, 0.5 gives 3.
            pose.lunge = s > 0 ? 6 * s : 12 * s;
            pose.headDip = s > 0 ? -4 * s : -4 * s;
            pose.jaw = 3 + 8 * std::abs(s);
            pose.stride = 0.3 * s;
            break;
        }
        case MonsterAction::Death:
            pose.fall = f.progress();
            pose.dead = pose.fall > 0.3;
            pose.jaw = 4 * (1 - pose.fall);
            break;
    }
    return pose;
}
