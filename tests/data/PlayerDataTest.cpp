/*
 * Checks the list of girl images that PlayerData serves by index: which image sits at chosen
 * positions, that no two positions share an image, and that an index outside the list gives null.
 * The fixture loads the generated resources before creating the singleton and tears down in the
 * opposite order.
 */
#include <gtest/gtest.h>

#include "data/DesignSingletonContract.h"
#include "data/GeneratedResources.h"
#include "data/PlayerData.h"

INSTANTIATE_TYPED_TEST_SUITE_P(PlayerData, DesignSingletonContract, PlayerData);

namespace {

class PlayerDataTest : public GeneratedResources {
  protected:
    void SetUp() override {
        GeneratedResources::SetUp();
        PlayerData::createInstance();
    }
    void TearDown() override {
        PlayerData::deleteInstance();
        GeneratedResources::TearDown();
    }

    static vh::SpriteFrame* frame(int index) { return PlayerData::getInstance()->getGirlImg(index); }
};

// In the rows from index 3 to 31 the number in the name is (index - 1) * 3, so 5 gives 12; from 46
// on it is (index - 36) * 3, so 48 gives 36.
struct FrameCase {
    int index;
    const char* image;
};

// The first and last frame of each run of angles, and the frames the bow picks at 7 and -31 degrees.
// clang-format off
const FrameCase FRAME_CASES[] = {
    {0, "play0.png"},    {3, "play6.png"},    {4, "play9.png"},    {5, "play12.png"},
    {31, "play90.png"},  {32, "play_2.png"},  {46, "play_30.png"}, {47, "play_33.png"},
    {48, "play_36.png"}, {66, "play_90.png"},
};
// clang-format on

TEST_F(PlayerDataTest, FramesFollowTheAimingAngles) {
    for (const FrameCase& c : FRAME_CASES) {
        EXPECT_TRUE(showsImage(frame(c.index), c.image)) << "frame " << c.index;
    }
}

TEST_F(PlayerDataTest, SixtySevenDistinctFrames) {
    for (int i = 0; i < PlayerData::FRAME_COUNT; ++i) {
        // Fatal, so that the comparisons below get two real frames. Running j only up to i
        // compares each pair once.
        ASSERT_NE(frame(i), nullptr) << "frame " << i;
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(sameImage(frame(i), frame(j))) << "frames " << j << " and " << i;
        }
    }
}

TEST_F(PlayerDataTest, IndicesOutsideTheListGiveNull) {
    // FRAME_COUNT itself is the first index past the end.
    for (int index : {-1, PlayerData::FRAME_COUNT, 100}) {
        EXPECT_EQ(frame(index), nullptr) << "index " << index;
    }
}

}  // namespace
