#pragma once

#include <cstdint>
#include <vector>

namespace vh {

// Gives the fingers of a touch screen the small touch ids the event dispatcher knows them by. The mouse
// is touch 0; a finger pressed gets the lowest id from 1 up that no finger down holds, keeps it until it
// lifts, and the id is free again after that. The system's finger ids are large and arbitrary (SDL's
// SDL_FingerID, a browser's Touch.identifier) and a device may reuse them; only the pair of device and
// finger id names a finger down. No more than MAX_FINGERS fingers are followed at once: a press beyond
// that is refused, as are its moves and its release.
class FingerIds {
  public:
    static constexpr int MOUSE = 0;
    static constexpr int MAX_FINGERS = 10;

    // The id of a finger pressed now; -1 (to be ignored) when MAX_FINGERS are down already. A finger
    // pressed again without its release keeps its id.
    int press(int64_t device, int64_t finger);
    // The id of a finger down, or -1 for a finger this object does not follow.
    int find(int64_t device, int64_t finger) const;
    // The id of a finger that lifted (or was taken away) and forgets it; -1 for a finger not followed.
    int lift(int64_t device, int64_t finger);
    // Forgets every finger (the window went away, or the runner shuts down).
    void clear() { _down.clear(); }

  private:
    struct Down {
        int64_t device;
        int64_t finger;
        int id;
    };
    std::vector<Down> _down;
};

}  // namespace vh
