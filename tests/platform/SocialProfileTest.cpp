/*
 * Drives SocialProfile::downloadPicture and judges it by the file it leaves in the picture cache
 * under the save folder. The helpers read that file back either as raw bytes, to prove an exact
 * copy, or as a decoded image, to recognise a picture by its size. The fixture sets the search
 * paths and starts the engine before each test body.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "HostStage.h"
#include "SocialProfile.h"
#include "core/SearchPaths.h"
#include "vh/platform/FileUtils.h"
#include "vh/render/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* FRIEND = "100000000000002";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

vh::Image decoded(const fs::path& path) {
    const std::string bytes = bytesOf(path);
    vh::Image image;
    image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return image;
}

class SocialProfileTest : public HostStage {
  protected:
    void SetUp() override {
        HostStage::SetUp();
        vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
        startEngine();
    }
    // The cache file is named after the user, not after the URL, so successive downloads for
    // FRIEND land on the same path.
    fs::path cached() const { return fs::path(saveDir) / "fb_pictures" / (std::string(FRIEND) + ".png"); }
};

// A picture URL may name any file name; only the friends' pictures are copied as pictures. Any other
// resource (a string file, a sheet's description, a sound) gets the placeholder instead.
TEST_F(SocialProfileTest, OnlyAFriendsPictureIsCopiedAnyOtherFileGetsThePlaceholder) {
    // The copied picture comes first, so each later case must replace it in the same cache file.
    // The maingamepk1.png case shows that being a PNG is not enough to be copied.
    const struct {
        const char* url;
        bool copied;
    } cases[] = {
        {"https://graph.volleyhold.local/pictures/fbfriend1.png", true},
        {"https://graph.volleyhold.local/pictures/string.xml", false},
        {"https://graph.volleyhold.local/pictures/maingamepk1.plist", false},
        {"https://graph.volleyhold.local/pictures/maingamepk1.png", false},
        {"https://graph.volleyhold.local/pictures/arrow_shot.wav", false},
    };
    SocialProfile profile(saveDir);
    const std::string friendPicture = vh::FileUtils::getInstance()->fullPathForFilename("fbfriend1.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(profile.downloadPicture(FRIEND, c.url));
        if (c.copied) {
            EXPECT_EQ(bytesOf(cached()), bytesOf(friendPicture));
        } else {
            EXPECT_EQ(decoded(cached()).getWidth(), 50) << "the placeholder";
        }
    }
}

// A link planted in the picture cache under a user's name is replaced, never written through.
TEST_F(SocialProfileTest, ALinkPlantedInThePictureCacheIsReplacedNotWrittenThrough) {
    const fs::path outside = fs::path(saveDir).parent_path() / "outside.txt";
    std::ofstream(outside) << "not the game's";
    fs::create_directories(cached().parent_path());
    // One URL names a friend's picture and the other does not, so both kinds of write meet the
    // planted link.
    for (const char* url : {"https://graph.volleyhold.local/pictures/fbfriend0.png", "no-such-picture.png"}) {
        SCOPED_TRACE(url);
        // Removes the entry itself, never a link's target. The second pass needs it, since
        // create_symlink fails on the file the first pass left.
        fs::remove(cached());
        fs::create_symlink(outside, cached());
        ASSERT_TRUE(SocialProfile(saveDir).downloadPicture(FRIEND, url));
        EXPECT_EQ(bytesOf(outside), "not the game's");
        EXPECT_FALSE(fs::is_symlink(cached()));
        EXPECT_FALSE(decoded(cached()).isEmpty());
    }
    fs::remove(outside);
}

}  // namespace
