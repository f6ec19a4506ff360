// The replay reader: any bytes parse or give one error line, and what parses writes back to text that
// parses to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!replay.parse(text, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || error.find('\0') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    Replay again;
    if (!again.parse(replay.toText(), error) || again.toText() != replay.toText()) {
        std::abort();
    }
    return 0;
}
