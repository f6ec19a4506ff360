// The image resource index "file_list.json": any bytes give an index (maybe empty), never a crash or a
// stack overflow, and lookups of listed and unlisted names answer.
#include <cstdint>

#include "FuzzEngine.h"
#include "core/ASprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("file_list.json", data, size);
    ASprite* index = ASprite::createInstance();
    for (const char* name : {"a.png", "", "file_list.json", "f0"}) {
        (void)index->fileExists(name);
        (void)index->getTexturePlist(name);
        (void)index->getTextureImage(name);
    }
    ASprite::deleteInstance();
    fuzz::endInput();
    return 0;
}
