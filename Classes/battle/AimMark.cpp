/*
 * Moves an aiming point by keys and sticks and clamps it to a rectangle. Key events only set
 * flags; steer reads them once per call together with the sticks, so the distance covered depends
 * on game time and not on how many events arrive. Call setField before steering, because each step
 * ends in a clamp to its rectangle.
 */
#include "battle/AimMark.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
float lean(const vh::Vec2& stick) {
    return std::sqrt(stick.x * stick.x + stick.y * stick.y);
}
}  // namespace

void AimMark::setField(const vh::Rect& area, const vh::Vec2& start) {
    field = area;
    position = start;
    keepInside();
}

void AimMark::setKey(Key key, bool down) {
    bool& state = held[static_cast<int>(key)];
    // A repeated press of a key already down changes nothing, so it cannot restart the slow phase.
    if (down && !state) {
        heldMs = 0;  // a new direction starts slow, for a fine aim
    }
    state = down;
}

void AimMark::releaseKeys() {
    std::fill(std::begin(held), std::end(held), false);
    heldMs = 0;
}

bool AimMark::isSteered() const {
    return sticksMoving || std::any_of(std::begin(held), std::end(held), [](bool down) { return down; });
}

void AimMark::steer(int spanMs, const vh::Vec2& leftStick, const vh::Vec2& rightStick,
                    const vh::Vec2& archer) {
    const float seconds = static_cast<float>(spanMs) / 1000.0f;
    const vh::Vec2 keys(static_cast<float>(held[static_cast<int>(Key::RIGHT)]) -
                            static_cast<float>(held[static_cast<int>(Key::LEFT)]),
                        static_cast<float>(held[static_cast<int>(Key::UP)]) -
                            static_cast<float>(held[static_cast<int>(Key::DOWN)]));
    // Left and right together cancel to 0, which counts as no key and restarts the slow phase.
    if (keys.x != 0 || keys.y != 0) {
        const float speed = heldMs >= FAST_AFTER_MS ? KEY_FAST_SPEED : KEY_SPEED;
        position += keys * (speed * seconds);
        heldMs += spanMs;
    } else {
        heldMs = 0;
    }
    sticksMoving = false;
    if (lean(leftStick) >= STICK_DEAD_ZONE) {
        position += leftStick * (STICK_SPEED * seconds);
        sticksMoving = true;
    }
    const float pointing = lean(rightStick);
    if (pointing >= STICK_DEAD_ZONE) {
        // Dividing by the lean leaves only the direction: a stick at (0.3, 0.4) leans 0.5, giving
        // an offset of (252, 336), which is 420 long. The dead zone keeps the divisor above 0.
        // This overwrites what keys and left stick did in the same call.
        position = archer + rightStick * (POINT_REACH / pointing);
        sticksMoving = true;
    }
    keepInside();
}

void AimMark::keepInside() {
    position.x = std::clamp(position.x, field.getMinX(), field.getMaxX());
    position.y = std::clamp(position.y, field.getMinY(), field.getMaxY());
}
