// The property-list reader: any bytes give a dictionary or a list (maybe empty), never a crash, and
// every value converts to every type.
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "vh/base/Value.h"

namespace {

void touch(const vh::Value& value, int depth) {
    (void)value.asBool();
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asString();
    if (depth > 64) {
        return;
    }
    for (const vh::Value& item : value.asValueVector()) {
        touch(item, depth + 1);
    }
    for (const auto& [key, item] : value.asValueMap()) {
        touch(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    vh::FileUtils* files = vh::FileUtils::getInstance();
    touch(vh::Value(files->getValueMapFromData(xml, "fuzz")), 0);
    touch(vh::Value(files->getValueVectorFromData(xml, "fuzz")), 0);
    return 0;
}
