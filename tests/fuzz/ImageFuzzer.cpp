// The image loader: header checks first, then the decoder; any bytes give a picture no larger than the
// limit, or a refusal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vh/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0;
    int height = 0;
    (void)vh::Image::readHeaderSize(data, size, width, height);
    vh::Image image;
    std::string reason;
    if (image.initWithImageData(data, size, &reason)) {
        if (image.getWidth() > vh::Image::MAX_SIDE || image.getHeight() > vh::Image::MAX_SIDE ||
            image.getData().size() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4) {
            std::abort();
        }
    } else if (reason.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}
