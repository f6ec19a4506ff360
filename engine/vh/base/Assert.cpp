/*
 * Logs a failed assertion as two lines and returns; a null message becomes empty text.
 */
#include "vh/base/Assert.h"

#include "vh/base/Log.h"

namespace vh {

void reportAssert(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    logError("%s function:%s line:%d", file, function, line);
}

}  // namespace vh
