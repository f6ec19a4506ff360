/*
 * Keeps one entry in `_down` for each finger down. `press` adds an entry, `lift` removes it, and
 * in between `find` gives its id from the same device and finger pair.
 */
#include "vh/platform/FingerIds.h"

#include <algorithm>

#include "vh/input/EventDispatcher.h"

namespace vh {

static_assert(EventDispatcher::KEY_TOUCH_ID > FingerIds::MAX_FINGERS, "a key's touch is no finger's");

int FingerIds::press(int64_t device, int64_t finger) {
    const int held = find(device, finger);
    if (held >= 0) {
        return held;
    }
    // Starts past the mouse's id. With ids 1 and 2 down, lifting 1 frees it for the next press,
    // while the other finger keeps 2.
    for (int id = MOUSE + 1; id <= MAX_FINGERS; ++id) {
        const bool taken =
            std::any_of(_down.begin(), _down.end(), [id](const Down& down) { return down.id == id; });
        if (!taken) {
            _down.push_back({device, finger, id});
            return id;
        }
    }
    return -1;
}

int FingerIds::find(int64_t device, int64_t finger) const {
    auto found = std::find_if(_down.begin(), _down.end(), [device, finger](const Down& down) {
        return down.device == device && down.finger == finger;
    });
    return found != _down.end() ? found->id : -1;
}

int FingerIds::lift(int64_t device, int64_t finger) {
    auto found = std::find_if(_down.begin(), _down.end(), [device, finger](const Down& down) {
        return down.device == device && down.finger == finger;
    });
    if (found == _down.end()) {
        return -1;
    }
    const int id = found->id;
    // The id is read before this, since erasing invalidates `found`.
    _down.erase(found);
    return id;
}

}  // namespace vh
