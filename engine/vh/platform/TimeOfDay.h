#pragma once

#include <cstdint>

namespace vh {

// The one wall clock of the engine and the game. Real: the system time of day. Virtual (headless runs,
// tests, bots): a counter in milliseconds that only `advance` moves, so runs repeat exactly.
// Thread-safe.
class TimeOfDay {
  public:
    // Current time as seconds and microseconds; false when the time cannot be read (both set to 0).
    static bool get(long& seconds, long& microseconds);
    // Current time in microseconds (0 when unreadable).
    static int64_t getMicroseconds();

    // Switches to the virtual clock, starting at `startMs` milliseconds.
    static void useVirtual(long startMs);
    // Switches back to the system clock.
    static void useReal();
    static bool isVirtual();
    // Moves the virtual clock forward by `ms` milliseconds; ignored on the real clock.
    static void advance(long ms);
    // Tests: while set, `get` fails as an unreadable clock would.
    static void setUnavailable(bool unavailable);
};

}  // namespace vh
