#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vh/audio/CutShortSound.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every sound the game ships is whole: the check must never refuse a good file.
TEST(CutShortSoundTest, NoShippedSoundIsCalledCutShort) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VH_TEST_RESOURCES_DIR) / "sound")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".ogg" || extension == ".mp3" || extension == ".wav") {
            SCOPED_TRACE(entry.path().string());
            EXPECT_FALSE(CutShortSound::isCutShort(fileBytes(entry.path())));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// A shipped file of each kind cut a few bytes in, at a third, and one byte short of its end.
TEST(CutShortSoundTest, ASoundCutInsideItsLastUnitIsCalledCutShort) {
    const fs::path sounds = fs::path(VH_TEST_RESOURCES_DIR) / "sound";
    const char* const files[] = {"music/cover_bgm.ogg", "sounds/button_upgrade.mp3"};
    for (const char* file : files) {
        const std::string whole = fileBytes(sounds / file);
        ASSERT_GT(whole.size(), 1000u) << file;
        for (const size_t kept : {size_t{10}, whole.size() / 3, whole.size() - 1}) {
            SCOPED_TRACE(std::string(file) + " kept " + std::to_string(kept));
            EXPECT_TRUE(CutShortSound::isCutShort(whole.substr(0, kept)));
        }
    }
}

TEST(CutShortSoundTest, BytesOfNoKnownFormatAreLeftToTheDecoder) {
    const std::string cases[] = {"", "not a sound", std::string(400, '\0')};
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(CutShortSound::isCutShort(bytes)) << bytes;
    }
}

}  // namespace
}  // namespace vh
