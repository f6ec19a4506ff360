#pragma once

#include "vh/base/Types.h"

// Where a player without a mouse aims: a point on the battlefield that the arrow keys move (faster once
// held), that a gamepad's left stick moves at a speed following how far it leans, and that the right
// stick points at from the archer. A plain value: the battle scene feeds it the keys and sticks, steers it
// once a frame with the frame's span of the game clock and shoots or casts at its position.
class AimMark {
  public:
    enum class Key { LEFT, RIGHT, UP, DOWN };

    // Design units per second of game time: an arrow key at first, once held FAST_AFTER_MS, and a stick
    // leaning all the way.
    static constexpr float KEY_SPEED = 450;
    static constexpr float KEY_FAST_SPEED = 1000;
    static constexpr int FAST_AFTER_MS = 400;
    static constexpr float STICK_SPEED = 900;
    // A stick leaning less than this (of 1) is at rest.
    static constexpr float STICK_DEAD_ZONE = 0.2f;
    // How far from the archer the right stick points, design units.
    static constexpr float POINT_REACH = 420;

    // The area the mark stays inside (design units) and where it starts; its position is kept inside.
    void setField(const vh::Rect& field, const vh::Vec2& start);
    // An arrow key went down (true) or up; a new press starts at KEY_SPEED again.
    void setKey(Key key, bool down);
    // Lets go of every key (the battle stopped listening, e.g. paused).
    void releaseKeys();
    // One frame: `spanMs` of game time with the sticks where they stand (each axis -1..1, y up); the
    // right stick, when it leans, places the mark at POINT_REACH from `archer` in its direction.
    void steer(int spanMs, const vh::Vec2& leftStick, const vh::Vec2& rightStick, const vh::Vec2& archer);
    const vh::Vec2& getPosition() const { return position; }
    // True while a key or a stick moves it.
    bool isSteered() const;

  private:
    void keepInside();

    vh::Rect field;
    vh::Vec2 position;  // design units
    bool held[4] = {};
    int heldMs = 0;  // game time some arrow key has been held without a break
    bool sticksMoving = false;
};
