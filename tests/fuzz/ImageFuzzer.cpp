// The image loader: header checks first, then the decoder; any bytes give a picture no larger than the
// limit, or a refusal; the header-only check refuses exactly what the decoder refuses for its header.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vh/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0;
    int height = 0;
    (void)vh::Image::readHeaderSize(data, size, width, height);
    std::string headerReason;
    const bool headerPasses = vh::Image::readDecodableSize(data, size, width, height, &headerReason);
    vh::Image image;
    std::string reason;
    const bool decoded = image.initWithImageData(data, size, &reason);
    if (!headerPasses && (decoded || reason != headerReason)) {
        std::abort();  // a refused header is the decoder's refusal, word for word
    }
    if (decoded) {
        if (image.getWidth() > vh::Image::MAX_SIDE || image.getHeight() > vh::Image::MAX_SIDE ||
            image.getData().size() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4) {
            std::abort();
        }
    } else if (reason.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}
