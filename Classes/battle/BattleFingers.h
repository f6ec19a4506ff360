#pragma once

#include <vector>

#include "vh/base/Types.h"

// Which part of the battle each finger down belongs to, by the engine's touch id. A touch belongs to
// whoever took its start (the spell-selection window, the HUD, the bow, or nobody) until it ends, so
// two fingers play at once as on a phone: one held on the battlefield shoots while another casts.
// Several fingers may aim the bow: it follows the one that came down last, and when that one lifts it
// goes back to the latest of those still down, where that finger is now. Locations are design units.
class BattleFingers {
  public:
    enum class Owner { NONE, START_WINDOW, HUD, BOW };

    BattleFingers();

    // Finger `id` came down at `location`, owned by `owner`. A finger already down is taken again.
    void press(int id, Owner owner, const vh::Vec2& location);
    // Finger `id` moved; returns its owner (NONE for a finger not down).
    Owner move(int id, const vh::Vec2& location);
    // Finger `id` lifted (or was taken away): forgets it and returns its owner (NONE for one not down).
    Owner lift(int id);

    // True when some finger down is owned by `owner`.
    bool isHeldBy(Owner owner) const;
    // True when some finger down belongs to a part of the battle (its owner is not NONE).
    bool hasOwnedFinger() const;
    // The finger that aims the bow: the bow finger that came down last; -1 when none.
    int getAimingFinger() const;
    // Where the aiming finger is now; the design origin when none aims.
    vh::Vec2 getAim() const;

  private:
    struct Finger {
        int id;
        Owner owner;
        vh::Vec2 location;
    };
    std::vector<Finger> _down;  // in the order they came down
};
