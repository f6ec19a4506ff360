#pragma once

namespace vh {

// Reports a failed assertion: logs "Assert failed: <message>" (info level) and, at error level,
// "<file> function:<function> line:<line>". Never aborts; the caller goes on with a safe default.
void reportAssert(const char* message, const char* file, const char* function, int line);

}  // namespace vh

// Checks `cond`; when it is false reports `msg` with the place of the check and carries on.
#define VH_ASSERT(cond, msg)                                         \
    do {                                                             \
        if (!(cond)) {                                               \
            ::vh::reportAssert((msg), __FILE__, __func__, __LINE__); \
        }                                                            \
    } while (0)
