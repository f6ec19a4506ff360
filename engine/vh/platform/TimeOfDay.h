#pragma once

#include <cstdint>

namespace vh {

// The one wall clock of the engine and the game. Real: the system time of day, or, while held, the time
// the runner took at the start of the frame (so every read of a frame agrees and a replay can give the
// same reads). Virtual (headless runs, tests, bots, replays): a counter in microseconds that only
// `advance` moves, so runs repeat exactly. Thread-safe.
class TimeOfDay {
  public:
    // Current time as seconds and microseconds; false when the time cannot be read (both set to 0).
    static bool get(long& seconds, long& microseconds);
    // Current time in microseconds (0 when unreadable).
    static int64_t getMicroseconds();
    // The system's time of day in microseconds, whatever the clock in use (0 when unreadable).
    static int64_t getSystemMicroseconds();

    // Switches to the virtual clock, starting at `startMs` milliseconds.
    static void useVirtual(long startMs);
    static void useVirtualMicroseconds(int64_t startMicros);
    // Switches back to the system clock, not held.
    static void useReal();
    static bool isVirtual();
    // On the real clock, every read returns `micros` until the next hold or `useReal`.
    static void holdReal(int64_t micros);
    // Moves the virtual clock forward by `ms` milliseconds (or `micros` microseconds); ignored on the
    // real clock.
    static void advance(long ms);
    static void advanceMicroseconds(int64_t micros);
    // Tests: while set, `get` fails as an unreadable clock would.
    static void setUnavailable(bool unavailable);
};

}  // namespace vh
