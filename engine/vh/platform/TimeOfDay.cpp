#include "vh/platform/TimeOfDay.h"

#include <sys/time.h>

#include <atomic>

namespace vh {

namespace {
std::atomic<bool> gVirtual{false};
std::atomic<int64_t> gVirtualMs{0};
std::atomic<bool> gUnavailable{false};
}  // namespace

bool TimeOfDay::get(long& seconds, long& microseconds) {
    seconds = 0;
    microseconds = 0;
    if (gUnavailable) {
        return false;
    }
    if (gVirtual) {
        int64_t ms = gVirtualMs;
        seconds = static_cast<long>(ms / 1000);
        microseconds = static_cast<long>(ms % 1000) * 1000;
        return true;
    }
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0) {
        return false;
    }
    seconds = now.tv_sec;
    microseconds = now.tv_usec;
    return true;
}

int64_t TimeOfDay::getMicroseconds() {
    long seconds = 0;
    long microseconds = 0;
    get(seconds, microseconds);
    return static_cast<int64_t>(seconds) * 1000000 + microseconds;
}

void TimeOfDay::useVirtual(long startMs) {
    gVirtualMs = startMs;
    gVirtual = true;
}

void TimeOfDay::useReal() {
    gVirtual = false;
}

bool TimeOfDay::isVirtual() {
    return gVirtual;
}

void TimeOfDay::advance(long ms) {
    if (gVirtual) {
        gVirtualMs += ms;
    }
}

void TimeOfDay::setUnavailable(bool unavailable) {
    gUnavailable = unavailable;
}

}  // namespace vh
