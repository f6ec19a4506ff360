#pragma once

namespace vh {
struct Vec2;
}

// Something in the battle that may take a touch before the bow aims at it (the spell-selection window,
// the HUD). The battle scene offers each new touch to its targets in a fixed order; the first whose
// touchBegan returns true owns that touch until it ends, and nobody after it sees the touch. Locations
// are design units in the battle's space.
class BattleTouchTarget {
  public:
    virtual ~BattleTouchTarget() = default;

    // A touch began at `location`; true to take it.
    virtual bool touchBegan(const vh::Vec2& location) = 0;
    // The owned touch moved to, or ended (lifted or cancelled) at, `location`.
    virtual void touchMoved(const vh::Vec2& location) = 0;
    virtual void touchEnded(const vh::Vec2& location) = 0;
};
