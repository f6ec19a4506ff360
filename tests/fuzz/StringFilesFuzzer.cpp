// The localised string files: a damaged "string.xml" gives empty or partial texts, never a crash.
#include <cstdint>

#include "FuzzEngine.h"
#include "core/Language.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("string.xml", data, size);
    Language* language = Language::createInstance();
    for (const char* key : {"app_name", "", "0", "loading", "a"}) {
        (void)language->getStringByKey(key);
    }
    Language::deleteInstance();
    fuzz::endInput();
    return 0;
}
