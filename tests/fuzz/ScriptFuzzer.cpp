// The automation script parser: any text parses or gives one error naming a line, with no NUL in it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AutomationScript script;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!script.parse(text, error) &&
        (error.rfind("line ", 0) != 0 || error.find('\0') != std::string::npos)) {
        std::abort();
    }
    return 0;
}
