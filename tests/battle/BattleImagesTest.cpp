/*
 * Measures the preload by the texture cache's count: the count has to grow by the number of
 * distinct listed files, and opening the battle afterwards must leave it there. That check runs
 * once per starting stage. The second test needs no battle, as it only compares the name lists
 * with and without the creatures.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleImages.h"
#include "vh/platform/FileUtils.h"
#include "vh/scene/TextureCache.h"

namespace {

class BattleImagesTest : public BattleFixture, public ::testing::WithParamInterface<int> {};

// The list is what a battle opens with: after the preload, building the scene (and its design data)
// loads no further image, and every listed image was found and loaded.
TEST_P(BattleImagesTest, BuildingTheBattleAfterThePreloadLoadsNothingMore) {
    const int level = GetParam();
    Param::stage = level;
    vh::TextureCache* cache = vh::Director::getInstance()->getTextureCache();
    const size_t before = cache->getTextureCount();
    BattleImages::preload(level, true);
    // Resolved paths, not names, are collected, because two names of one file add a single texture
    // to the count.
    std::set<std::string> listed;
    for (const std::string& name : BattleImages::namesForLevel(level, true)) {
        listed.insert(vh::FileUtils::getInstance()->fullPathForFilename(name));
        EXPECT_NE(cache->getTextureForKey(name), nullptr) << name;
    }
    // The sum works only if none of the listed images was in the cache when `before` was taken.
    EXPECT_EQ(cache->getTextureCount(), before + listed.size());

    ASSERT_NE(openBattle(false), nullptr);
    EXPECT_EQ(cache->getTextureCount(), before + listed.size());
}

INSTANTIATE_TEST_SUITE_P(MapAreas, BattleImagesTest, ::testing::Values(1, 40, 240));

TEST(BattleImageNames, CreaturesAreLeftOutWhenTheirDataIsBuiltAlready) {
    const std::vector<std::string> scene = BattleImages::namesForLevel(1, false);
    const std::vector<std::string> all = BattleImages::namesForLevel(1, true);
    EXPECT_EQ(all.size(), scene.size() + BattleImages::creatureNames().size());
    for (const std::string& creature : BattleImages::creatureNames()) {
        EXPECT_EQ(std::count(scene.begin(), scene.end(), creature), 0) << creature;
    }
}

}  // namespace
