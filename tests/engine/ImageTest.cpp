/*
 * Checks which encoded pictures Image accepts and what reason it gives for refusing the others.
 * Helper functions build the input in memory: a real PNG made by the encoder, a PNG cut off after
 * its header, and the start of a JPEG. The refusal cases run through two tests, one for full
 * decoding and one that compares the header-only check with it, so a new row must hold for both.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vh/render/Image.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The bytes of a real PNG of w x h pixels, written through the encoder and read back.
std::vector<uint8_t> pngBytes(int w, int h) {
    Image image;
    EXPECT_TRUE(image.initWithColor(w, h, Color4B(10, 20, 30, 255)));
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file. Calls within one process reuse the name, which works because the file is read back and
    // removed before returning.
    const fs::path file = fs::temp_directory_path() / ("vh_image_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(image.saveToPNG(file.string()));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

// A PNG whose header claims w x h pixels and whose data is missing.
std::vector<uint8_t> pngHeaderOnly(uint32_t w, uint32_t h) {
    std::vector<uint8_t> bytes = pngBytes(1, 1);
    bytes.resize(33);  // signature and the IHDR chunk
    // Width sits at bytes 16 to 19 and height at 20 to 23, high byte first: 16000 is 0x3e80 and
    // becomes 00 00 3e 80. The chunk's checksum is left as it was for 1x1, and the 8x8 case still
    // has to pass the header check.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return bytes;
}

// A JPEG start: SOI, an APP0 segment, then a baseline frame header claiming w x h.
std::vector<uint8_t> jpegHeader(int w, int h) {
    // Height comes before width, each high byte first, at bytes 13 to 16. For 640x480 these are
    // 0x01, 0xe0, 0x02, 0x80.
    return {0xff,
            0xd8,
            0xff,
            0xe0,
            0x00,
            0x04,
            0x00,
            0x00,
            0xff,
            0xc0,
            0x00,
            0x11,
            0x08,
            static_cast<uint8_t>(h >> 8),
            static_cast<uint8_t>(h),
            static_cast<uint8_t>(w >> 8),
            static_cast<uint8_t>(w),
            0x03};
}

TEST(ImageTest, PicturesUpToTheLargestSideDecode) {
    // The limit is inclusive: MAX_SIDE decodes, while the refusal cases below begin one pixel
    // above it.
    const std::vector<uint8_t> bytes = pngBytes(Image::MAX_SIDE, 2);
    Image image;
    std::string reason;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size(), &reason)) << reason;
    EXPECT_EQ(image.getWidth(), Image::MAX_SIDE);
    EXPECT_EQ(image.getHeight(), 2);
}

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the reason given
};

class ImageRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ImageRefusalTest, IsRefusedBeforeDecodingWithAReason) {
    const RefusedCase& c = GetParam();
    Image image;
    std::string reason;
    EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), &reason));
    // A refused picture must leave no partial content in the image.
    EXPECT_TRUE(image.isEmpty());
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
}

// 4097 is MAX_SIDE + 1, so the limit is 4096. The first two rows need initWithColor and saveToPNG
// to accept a side above that limit, as only decoding refuses it. A side of 0x80000000 is more
// than PNG permits, so it is reported as no PNG at all and not as too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRefusalTest,
    ::testing::Values(RefusedCase{"OnePixelTooWide", pngBytes(Image::MAX_SIDE + 1, 1), "4097x1 pixels"},
                      RefusedCase{"OnePixelTooHigh", pngBytes(1, Image::MAX_SIDE + 1), "1x4097 pixels"},
                      RefusedCase{"HeaderOf16000Square", pngHeaderOnly(16000, 16000), "16000x16000"},
                      RefusedCase{"HeaderOf30000Square", pngHeaderOnly(30000, 30000), "30000x30000"},
                      RefusedCase{"HeaderBeyondPng", pngHeaderOnly(0x80000000u, 1), "not a PNG or JPEG"},
                      RefusedCase{"HeaderOfNoPixels", pngHeaderOnly(0, 5), "0x5 pixels"},
                      RefusedCase{"JpegOf30000Square", jpegHeader(30000, 30000), "30000x30000"},
                      RefusedCase{"TruncatedSignature", {0x89, 'P', 'N', 'G'}, "not a PNG or JPEG"},
                      RefusedCase{"Text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
                      RefusedCase{"SmallHeaderNoData", pngHeaderOnly(8, 8), "damaged picture"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading the header alone refuses what decoding refuses before it decodes, with the same reason; a
// picture whose header is sound and whose pixels are damaged passes.
TEST_P(ImageRefusalTest, HeaderCheckGivesTheSameReasonUnlessOnlyPixelsAreDamaged) {
    const RefusedCase& c = GetParam();
    Image image;
    std::string decodeReason;
    ASSERT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), &decodeReason));
    int w = 0;
    int h = 0;
    std::string headerReason;
    const bool headerPasses = Image::readDecodableSize(c.bytes.data(), c.bytes.size(), w, h, &headerReason);
    // With position 0, rfind can match only at the start, so this tests for a prefix.
    if (decodeReason.rfind("damaged picture", 0) == 0) {
        EXPECT_TRUE(headerPasses) << headerReason;
        // The size is fixed at 8x8 because SmallHeaderNoData is the one row refused as damaged;
        // another such row of a different size would need its own expected values.
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 8);
    } else {
        EXPECT_FALSE(headerPasses);
        EXPECT_EQ(headerReason, decodeReason);
    }
}

TEST(ImageTest, HeaderSizesAreReadFromPngAndJpeg) {
    int w = 0;
    int h = 0;
    const std::vector<uint8_t> png = pngBytes(7, 3);
    ASSERT_TRUE(Image::readHeaderSize(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 3);
    const std::vector<uint8_t> jpeg = jpegHeader(640, 480);
    ASSERT_TRUE(Image::readHeaderSize(jpeg.data(), jpeg.size(), w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Twelve bytes end inside the frame header, just before the height, so there is no size to
    // read.
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 12);
    EXPECT_FALSE(Image::readHeaderSize(cut.data(), cut.size(), w, h));
}

}  // namespace
}  // namespace vh
