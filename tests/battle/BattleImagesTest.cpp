#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleImages.h"
#include "battle/Wall.h"
#include "core/GameSaveManage.h"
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
    BattleImages::preload(level);
    std::set<std::string> listed;
    for (const std::string& name : BattleImages::namesForLevel(level)) {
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
    BattleImages::preload(1);
    std::vector<vh::Texture2D*> loaded;
    for (const std::string& name : BattleImages::namesForLevel(1)) {
        loaded.push_back(cache->getTextureForKey(name));
    }
    changeScene();
    changeScene();
    const std::vector<std::string> names = BattleImages::namesForLevel(1);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(cache->getTextureForKey(names[i]), loaded[i]) << names[i];
    }

    const std::string firstField = Wall::imagesForLevel(1).background;
    ASSERT_NE(firstField, Wall::imagesForLevel(240).background);
    BattleImages::preload(240);
    changeScene();
    EXPECT_EQ(cache->getTextureForKey(firstField), nullptr);
    EXPECT_NE(cache->getTextureForKey(Wall::imagesForLevel(240).background), nullptr);
}

class BattleImageNamesTest : public BattleFixture {
  protected:
    static bool lists(const std::vector<std::string>& names, const std::string& file) {
        return std::count(names.begin(), names.end(), file) == 1;
    }
};

// The creatures of a level are the archer, the monster kinds its waves can send and the saved slots'
// spells; the sheets of every other kind and spell are left to be read when asked for.
TEST_F(BattleImageNamesTest, CreaturesAreTheArcherTheLevelsMonstersAndTheSavedSpells) {
    const struct {
        int level;
        std::vector<int> slots;  // saved spell kinds, left to right
        std::vector<std::string> listed;
        std::vector<std::string> left;
    } cases[] = {
        {1,
         {},
         {"playerpk1.png", "playerpk2.png", "mouse.png", "pig.png"},
         {"wolf.png", "stonebird1.png", "boss1run.png", "machine.png", "shamanrun.png",
          "magicitem_fallingstone.png"}},
        {10,
         {3},
         {"wolf.png", "stonebird1.png", "boss1run.png", "boss1_stone.png", "magicitem_brambles.png"},
         {"knifeSoldier.png", "machine.png", "magicitem_swamp.png"}},
        {31,
         {7, 0, 9},
         {"knifeSoldier.png", "machine.png", "machine2.png", "magicitem_swamp.png",
          "magicitem_stonewall.png"},
         {"axeSoldier.png", "boss1run.png", "wolfKnight.png", "magicitem_brambles.png"}},
        {240,
         {},
         {"wolfKnight.png", "stonebird2.png", "boss1attack3.png", "machine.png"},
         {"shamanrun.png", "lava_normal.png"}},
    };
    for (const auto& c : cases) {
        for (int slot = 0; slot < 5; ++slot) {
            const int kind = slot < static_cast<int>(c.slots.size()) ? c.slots[slot] : 0;
            GameSaveManage::getInstance()->saveData(static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot),
                                                    kind);
        }
        const std::vector<std::string> names = BattleImages::creatureNames(c.level);
        for (const std::string& file : c.listed) {
            EXPECT_TRUE(lists(names, file)) << "level " << c.level << ": " << file;
        }
        for (const std::string& file : c.left) {
            EXPECT_FALSE(lists(names, file)) << "level " << c.level << ": " << file;
        }
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
            << "level " << c.level;
    }
}

}  // namespace
