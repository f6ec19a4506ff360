#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vh/base/Log.h"
#include "vh/render/Image.h"
#include "vh/scene/PictureCache.h"

namespace vh {
namespace {

// A scratch cache folder, on for the test's length, and the warnings logged meanwhile.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per process: CTest runs the cases of this file at once, and one's TearDown must not
        // empty the folder another is reading.
        folder =
            std::filesystem::temp_directory_path() / ("vh-picture-cache-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        PictureCache::setFolder(folder.string());
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::WARN) {
                warnings.push_back(line);
            }
        });
        picture.initWithColor(3, 2, Color4B(10, 20, 30, 255));
        picture.getData()[5] = 99;  // one byte apart, so a swapped or lost byte shows
    }
    void TearDown() override {
        Log::resetSink();
        PictureCache::setFolder("");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::vector<std::string> warnings;
    const std::vector<uint8_t> file = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // the picture file's bytes
    const TextureScale half{0.5f, 0.5f};
    Image picture;  // what decoding `file` at `half` gave: 3 x 2 of a 6 x 4 file
};

TEST_F(PictureCacheTest, AStoredPictureIsFoundForTheSameFileAndScaleOnly) {
    Image found;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(PictureCache::find(file, half, found, width, height));
    PictureCache::store(file, half, picture, 6, 4);
    ASSERT_TRUE(PictureCache::find(file, half, found, width, height));
    EXPECT_EQ(found.getWidth(), 3);
    EXPECT_EQ(found.getHeight(), 2);
    EXPECT_EQ(found.getData(), picture.getData());
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 4);

    std::vector<uint8_t> changed = file;
    changed.back() = 12;
    EXPECT_FALSE(PictureCache::find(changed, half, found, width, height));
    EXPECT_FALSE(PictureCache::find(file, TextureScale(0.5f, 0.25f), found, width, height));
    EXPECT_TRUE(warnings.empty());
}

// Clear pixels are kept as runs: whatever their pattern, the picture comes back byte for byte, and a
// mostly clear one takes far less room than its pixels.
TEST_F(PictureCacheTest, PicturesWithClearAreasComeBackWholeAndMostlyClearOnesSmall) {
    const Color4B ink(200, 100, 50, 255);
    const Color4B clear(0, 0, 0, 0);
    const Color4B black(0, 0, 0, 255);  // not clear: only all four bytes 0 are
    const struct {
        const char* name;
        int w, h;
        Color4B (*at)(int x, int y, Color4B ink, Color4B clear, Color4B black);
        bool small;  // the entry is under half the pixels' size
    } cases[] = {
        {"all clear", 64, 16, [](int, int, Color4B, Color4B c, Color4B) { return c; }, true},
        {"no clear pixel", 16, 8, [](int, int, Color4B i, Color4B, Color4B) { return i; }, false},
        {"gaps of 1 to 7 pixels", 36, 3,
         [](int x, int, Color4B i, Color4B c, Color4B) {
             // ink at the triangular numbers 0, 1, 3, 6, 10, ..: the gaps between grow by one
             for (int n = 0, t = 0; t <= x; t += ++n) {
                 if (t == x) {
                     return i;
                 }
             }
             return c;
         },
         false},
        {"opaque black among clear", 20, 4,
         [](int x, int, Color4B, Color4B c, Color4B b) { return x % 5 == 2 ? b : c; }, false},
        {"a figure in the middle", 64, 32,
         [](int x, int y, Color4B i, Color4B c, Color4B) { return x > 28 && x < 36 && y > 10 ? i : c; },
         true},
        {"clear at the end only", 10, 1,
         [](int x, int, Color4B i, Color4B c, Color4B) { return x < 8 ? i : c; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image shaped;
        shaped.initWithColor(c.w, c.h, clear);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const Color4B colour = c.at(x, y, ink, clear, black);
                uint8_t* p = &shaped.getData()[(static_cast<size_t>(y) * c.w + x) * 4];
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = colour.a;
            }
        }
        PictureCache::store(file, half, shaped, c.w * 2, c.h * 2);
        Image found;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(PictureCache::find(file, half, found, width, height));
        EXPECT_EQ(found.getData(), shaped.getData());
        const auto entrySize = std::filesystem::file_size(PictureCache::entryPath(file, half));
        EXPECT_EQ(entrySize < shaped.getData().size() / 2, c.small) << entrySize << " bytes";
    }
    EXPECT_TRUE(warnings.empty());
}

// A damaged entry is removed with one warning, and the next store makes it whole again.
TEST_F(PictureCacheTest, ADamagedEntryIsDiscardedAndRebuilt) {
    const struct {
        const char* name;
        void (*damage)(std::vector<char>& bytes);
    } cases[] = {
        {"truncated", [](std::vector<char>& bytes) { bytes.resize(bytes.size() - 3); }},
        {"a pixel changed", [](std::vector<char>& bytes) { bytes[bytes.size() - 2] ^= 0x40; }},
        {"another format", [](std::vector<char>& bytes) { bytes[0] = 'X'; }},
        {"bytes added", [](std::vector<char>& bytes) { bytes.push_back(0); }},
        {"empty", [](std::vector<char>& bytes) { bytes.clear(); }},
        // The first run's count of pixels written as they are, right after the 40-byte header and the
        // count of clear pixels: more than the picture holds.
        {"a run past the picture", [](std::vector<char>& bytes) { bytes[47] = 0x7f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        PictureCache::store(file, half, picture, 6, 4);
        const std::string path = PictureCache::entryPath(file, half);
        std::vector<char> bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.damage(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Image found;
        int width = 0;
        int height = 0;
        EXPECT_FALSE(PictureCache::find(file, half, found, width, height));
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("is damaged"), std::string::npos) << warnings[0];
        PictureCache::store(file, half, picture, 6, 4);
        EXPECT_TRUE(PictureCache::find(file, half, found, width, height));
    }
}

TEST_F(PictureCacheTest, WithoutAFolderNothingIsKeptOrFound) {
    PictureCache::setFolder("");
    PictureCache::store(file, half, picture, 6, 4);
    Image found;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(PictureCache::find(file, half, found, width, height));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace vh
