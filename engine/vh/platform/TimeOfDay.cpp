/*
 * Answers every time query from one of three sources: the system clock, a held real time or a
 * virtual counter. Two flags choose the source, and the held time and the counter share one
 * variable, so only one of them can exist at a time. `getMicroseconds` goes through `get`;
 * `getSystemMicroseconds` bypasses the flags.
 */
#include "vh/platform/TimeOfDay.h"

#include <sys/time.h>

#include <atomic>

namespace vh {

namespace {
constexpr int64_t MICROS_PER_SECOND = 1000000;
std::atomic<bool> gVirtual{false};
std::atomic<bool> gHeld{false};        // the real clock answers gClockMicros
std::atomic<int64_t> gClockMicros{0};  // the virtual counter, or the held real time
std::atomic<bool> gUnavailable{false};

bool readSystem(int64_t& micros) {
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0) {
        return false;
    }
    micros = static_cast<int64_t>(now.tv_sec) * MICROS_PER_SECOND + now.tv_usec;
    return true;
}
}  // namespace

bool TimeOfDay::get(long& seconds, long& microseconds) {
    seconds = 0;
    microseconds = 0;
    // Tested before the source is chosen, so the virtual clock fails too.
    if (gUnavailable) {
        return false;
    }
    int64_t micros = gClockMicros;
    // The system is asked only when neither flag is set, and its answer then replaces the stored
    // value. 2500000 is returned as 2 seconds and 500000 microseconds.
    if (!gVirtual && !gHeld && !readSystem(micros)) {
        return false;
    }
    seconds = static_cast<long>(micros / MICROS_PER_SECOND);
    microseconds = static_cast<long>(micros % MICROS_PER_SECOND);
    return true;
}

int64_t TimeOfDay::getMicroseconds() {
    long seconds = 0;
    long microseconds = 0;
    get(seconds, microseconds);
    return static_cast<int64_t>(seconds) * MICROS_PER_SECOND + microseconds;
}

int64_t TimeOfDay::getSystemMicroseconds() {
    int64_t micros = 0;
    return readSystem(micros) ? micros : 0;
}

void TimeOfDay::useVirtual(long startMs) {
    useVirtualMicroseconds(static_cast<int64_t>(startMs) * 1000);
}

void TimeOfDay::useVirtualMicroseconds(int64_t startMicros) {
    gClockMicros = startMicros;
    gHeld = false;
    gVirtual = true;
}

void TimeOfDay::useReal() {
    gVirtual = false;
    gHeld = false;
}

bool TimeOfDay::isVirtual() {
    return gVirtual;
}

void TimeOfDay::holdReal(int64_t micros) {
    // A hold under the virtual clock would overwrite its counter, so it is ignored.
    if (!gVirtual) {
        gClockMicros = micros;
        gHeld = true;
    }
}

void TimeOfDay::advance(long ms) {
    advanceMicroseconds(static_cast<int64_t>(ms) * 1000);
}

void TimeOfDay::advanceMicroseconds(int64_t micros) {
    if (gVirtual) {
        gClockMicros += micros;
    }
}

void TimeOfDay::setUnavailable(bool unavailable) {
    gUnavailable = unavailable;
}

}  // namespace vh
