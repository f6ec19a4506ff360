#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleImages.h"
#include "battle/Wall.h"
#include "vh/platform/FileUtils.h"
#include "vh/render/Texture2D.h"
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
    std::set<std::string> listed;
    for (const std::string& name : BattleImages::namesForLevel(level, true)) {
        listed.insert(vh::FileUtils::getInstance()->fullPathForFilename(name));
        EXPECT_NE(cache->getTextureForKey(name), nullptr) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), before + listed.size());

    ASSERT_NE(openBattle(false), nullptr);
    EXPECT_EQ(cache->getTextureCount(), before + listed.size());
}

INSTANTIATE_TEST_SUITE_P(MapAreas, BattleImagesTest, ::testing::Values(1, 40, 240));

class BattleImagesKeepTest : public BattleFixture {
  protected:
    // A change to an empty scene, which drops the pictures nothing holds.
    void changeScene() {
        vh::Director::getInstance()->replaceScene(vh::Scene::create());
        frame();
    }
};

// What a preload read outlives the change of scene after the battle, so a battle opened again finds it
// cached; a preload for another map area lets the first one's field go.
TEST_F(BattleImagesKeepTest, PreloadedPicturesOutliveSceneChangesUntilTheNextPreload) {
    vh::TextureCache* cache = vh::Director::getInstance()->getTextureCache();
    BattleImages::preload(1, true);
    std::vector<vh::Texture2D*> loaded;
    for (const std::string& name : BattleImages::namesForLevel(1, true)) {
        loaded.push_back(cache->getTextureForKey(name));
    }
    changeScene();
    changeScene();
    const std::vector<std::string> names = BattleImages::namesForLevel(1, true);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(cache->getTextureForKey(names[i]), loaded[i]) << names[i];
    }

    const std::string firstField = Wall::imagesForLevel(1).background;
    ASSERT_NE(firstField, Wall::imagesForLevel(240).background);
    BattleImages::preload(240, false);
    changeScene();
    EXPECT_EQ(cache->getTextureForKey(firstField), nullptr);
    EXPECT_NE(cache->getTextureForKey(Wall::imagesForLevel(240).background), nullptr);
}

TEST(BattleImageNames, CreaturesAreLeftOutWhenTheirDataIsBuiltAlready) {
    const std::vector<std::string> scene = BattleImages::namesForLevel(1, false);
    const std::vector<std::string> all = BattleImages::namesForLevel(1, true);
    EXPECT_EQ(all.size(), scene.size() + BattleImages::creatureNames().size());
    for (const std::string& creature : BattleImages::creatureNames()) {
        EXPECT_EQ(std::count(scene.begin(), scene.end(), creature), 0) << creature;
    }
}

}  // namespace
