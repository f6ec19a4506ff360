#include "vh/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "vh/base/Log.h"

namespace vh {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(AlsaHandler);

extern "C" void logAlsaMessage(const char* file, int line, const char* function, int, const char* fmt, ...) {
    if (!Log::isShown(LogLevel::DEBUG)) {
        return;
    }
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    logDebug("AUDIO: ALSA %s:%d:(%s) %s", file ? file : "?", line, function ? function : "?", text);
}

}  // namespace

bool AlsaMessages::routeToLog() {
#ifdef __EMSCRIPTEN__
    // A browser's sound is Web Audio: there is no ALSA, and no library to load.
    void* library = nullptr;
#else
    // The handle stays open for the life of the process: the handler must outlive every ALSA call.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
#endif
    if (!library) {
        return false;
    }
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (!set) {
        return false;
    }
    set(&logAlsaMessage);
    return true;
}

}  // namespace vh
