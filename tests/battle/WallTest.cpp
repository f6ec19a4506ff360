/*
 * Checks the wall's life, mana, damage overlays and sounds in a fake battle that records shakes
 * and defeats. A hit is only collected by beHit and takes effect in the wall's next update, so the
 * tests call beHit, run a frame and then read the results. The wall's full life follows from its
 * research level, which has to be set before the battle is created. The last test compares
 * rendered pictures to see where the heavy damage is drawn.
 */
#include <string>

#include "battle/BattleFixture.h"
#include "battle/FakeBattle.h"
#include "battle/Wall.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "vh/audio/AudioEngine.h"
#include "vh/scene/Scene.h"

namespace {

// Compares only the end of the path, so the folder does not matter. The length check comes first
// because a shorter path would make the subtraction wrap round and compare would throw.
bool lastEffectIs(const std::string& file) {
    const std::string& path = vh::AudioEngine::getInstance()->getLastEffectPath();
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
}

// The cases sit on the edges of the areas: 39 and 40, then 79 and 80. Level 241 shows that the
// third set also serves far higher levels.
TEST(WallImagesTest, TheBattleLevelPicksTheMapAreasImages) {
    const struct {
        int level;
        std::string background;
        std::string heavyDamage;
    } cases[] = {
        {1, "maingamebg0.jpg", "maingamebg0break3.png"},  {39, "maingamebg0.jpg", "maingamebg0break3.png"},
        {40, "maingamebg1.jpg", "maingamebg1break3.png"}, {79, "maingamebg1.jpg", "maingamebg1break3.png"},
        {80, "maingamebg2.jpg", "maingamebg2break3.png"}, {241, "maingamebg2.jpg", "maingamebg2break3.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wall::imagesForLevel(c.level).background, c.background) << "level " << c.level;
        EXPECT_EQ(Wall::imagesForLevel(c.level).heavyDamage, c.heavyDamage) << "level " << c.level;
    }
}

// A wall with `fullLife` life (wall research level (fullLife - 100) / 10) in a fake battle, shown in a
// scene of its own with the battle music playing.
class WallTest : public BattleFixture {
  protected:
    void TearDown() override {
        // The pointer is still null in a test that never called openWithFullLife, and deleting
        // null does nothing.
        delete battle;
        BattleFixture::TearDown();
    }

    void openWithFullLife(int fullLife) {
        // Reverses full life = 100 + 10 x level, so 1200 needs level 110. The division drops
        // remainders, so fullLife has to be a multiple of 10 or the assertion below fails.
        ItemLevel::initLevel(ItemLevel::WALL, (fullLife - 100) / 10);
        battle = new FakeBattle();
        wall = battle->getWall();
        ASSERT_NE(wall, nullptr);
        ASSERT_EQ(wall->getFullLife(), fullLife);
        vh::Scene* scene = vh::Scene::create();
        scene->addChild(wall);
        vh::Director::getInstance()->runWithScene(scene);
        // Music has to be playing for the defeat test to see it stop.
        Game::getSoundManager()->playMusic(SOUND_GAME_BGM);
    }

    // One engine frame of 16 ms, then the wall's update on the game clock, as the battle runs it.
    void frame() {
        runFrames(1, 16);
        Game::updateFrame();
        wall->update(0);
    }

    FakeBattle* battle = nullptr;  // owned
    Wall* wall = nullptr;
};

TEST_F(WallTest, AHeavyHitLandsInTheNextUpdateWithABigShakeAndTheBlastSound) {
    openWithFullLife(1200);
    wall->beHit(50, true);
    EXPECT_EQ(wall->getLife(), 1200);
    frame();
    EXPECT_EQ(wall->getLife(), 1150);
    // 1150 of 1200 is 95.8 percent, and the fraction is dropped.
    EXPECT_EQ(Param::lifePercent, 95);
    EXPECT_EQ(battle->shakes, 1);
    EXPECT_EQ(battle->getShakeAmplitude(), 5);
    EXPECT_EQ(battle->getShakeFrames(), 2);
    EXPECT_TRUE(lastEffectIs("devil_fireball_blast.wav"));
    frame();
    EXPECT_EQ(battle->shakes, 1);  // no new hit, no new shake
}

TEST_F(WallTest, TwoHitsInOneFrameLandTogetherAsTheLatestKind) {
    openWithFullLife(1200);
    wall->beHit(50, true);
    wall->beHit(30, false);
    frame();
    // Both damages count, 1200 - 50 - 30 = 1120, while the shake and the sound follow the second,
    // lighter hit alone.
    EXPECT_EQ(wall->getLife(), 1120);
    EXPECT_EQ(battle->getShakeAmplitude(), 2);
    EXPECT_TRUE(lastEffectIs("wall_behit.mp3"));
}

TEST_F(WallTest, AHitPastZeroBreaksTheWallOnceAndStopsTheMusic) {
    openWithFullLife(100);
    EXPECT_TRUE(vh::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    wall->beHit(90, false);
    frame();
    ASSERT_EQ(wall->getLife(), 10);
    wall->beHit(50, false);
    frame();
    // The blow of 50 exceeds the 10 left, and life stops at 0 instead of going to -40.
    EXPECT_EQ(wall->getLife(), 0);
    // The shown life drops to 0 at once here; easing towards it as usual would still leave it at
    // 80.
    EXPECT_EQ(wall->getHpPoint(), 0);
    EXPECT_EQ(Param::lifePercent, 0);
    EXPECT_TRUE(battle->isGameOver());
    EXPECT_EQ(battle->defeats, 1);
    EXPECT_FALSE(vh::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_TRUE(lastEffectIs("gameover_bgm.mp3"));

    // Later hits are collected but never land: no second defeat, no sound.
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
    wall->beHit(50, true);
    frame();
    EXPECT_EQ(wall->getLife(), 0);
    // The click played just before acts as a marker: it is still the last effect, so the late hit
    // made no sound.
    EXPECT_TRUE(lastEffectIs("button_click.mp3"));
    EXPECT_EQ(battle->defeats, 1);
}

// Research levels that slipped past the store's ranges: a full life of 0 or less is taken as 1, so
// the first blow breaks the wall instead of dividing by zero.
TEST_F(WallTest, AWallResearchLevelWithoutLifeBreaksAtTheFirstBlow) {
    // By 100 + 10 x level these give 0, -10 and -9900, all of which must become 1.
    for (int level : {-10, -11, -1000}) {
        SCOPED_TRACE("wall level " + std::to_string(level));
        ItemLevel::initLevel(ItemLevel::WALL, level);
        FakeBattle fake;
        Wall* weak = fake.getWall();
        ASSERT_NE(weak, nullptr);
        EXPECT_EQ(weak->getFullLife(), 1);
        weak->beHit(5, false);
        // The steps are written out because frame() would update the fixture's own wall, which is
        // null in this test.
        runFrames(1, 16);
        Game::updateFrame();
        weak->update(0);
        EXPECT_EQ(Param::lifePercent, 0);
        EXPECT_TRUE(fake.isGameOver());
    }
}

TEST_F(WallTest, KillManaIsNotCappedAndSpellsSpendOnlyWhatThereIs) {
    openWithFullLife(100);
    ASSERT_EQ(wall->getFullMana(), 1000);
    EXPECT_TRUE(wall->isFullMana());
    EXPECT_TRUE(wall->costMana(5));
    EXPECT_FALSE(wall->isFullMana());
    // 1000 - 5 + 25 gives 1020, above the full 1000.
    wall->addManaPoint(25);
    EXPECT_EQ(wall->getMana(), 1020);
    // A cost one above the mana left is refused as a whole and takes nothing.
    EXPECT_FALSE(wall->costMana(1021));
    EXPECT_EQ(wall->getMana(), 1020);
}

TEST_F(WallTest, ShownLifeClosesATenthOfTheGapPlusOneEachFrame) {
    openWithFullLife(1000);
    wall->beHit(100, false);
    // Life is 900 and the shown value starts at 1000. A gap of 100 closes by 10 + 1 to 989, then a
    // gap of 89 by 8 + 1 to 980, with the tenth rounded down.
    const int expected[] = {989, 980, 971, 963, 956};
    for (int shown : expected) {
        frame();
        EXPECT_EQ(wall->getHpPoint(), shown);
    }
    int frames = 5;
    // The extra one keeps the value moving once the gap is under 10, where a tenth rounds to 0.
    // The bound of 100 frames ends the loop if the value never arrives.
    while (wall->getHpPoint() != 900 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 27);
    EXPECT_EQ(wall->getHpDrawPercent(), 90);
}

TEST_F(WallTest, DamageOverlaysShowBelowTwoThirdsAndBelowOneThird) {
    openWithFullLife(100);
    // Life runs 67, 65, 33, 31. The heavy overlay is still off at 33 and on at 31, and the lighter
    // one stays on beneath that.
    const struct {
        int damage;
        bool damageShown;
        bool heavyShown;
    } steps[] = {{33, false, false}, {2, true, false}, {32, true, false}, {2, true, true}};
    for (const auto& s : steps) {
        wall->beHit(s.damage, false);
        frame();
        EXPECT_EQ(wall->isDamageShown(), s.damageShown) << "life " << wall->getLife();
        EXPECT_EQ(wall->isHeavyDamageShown(), s.heavyShown) << "life " << wall->getLife();
    }
}

TEST_F(WallTest, TheHeavyDamageOverlayIsDrawnOverTheWallAndNowhereElse) {
    useSoftwareRenderer();
    openWithFullLife(100);
    frame();
    const vh::Image intact = lastFrame("wall_intact");
    // Life falls to 30, low enough for the heavy overlay. frame() draws before it updates the
    // wall, so the change shows up only in the engine frame after it.
    wall->beHit(70, false);
    frame();       // the hit lands
    runFrames(1);  // and is drawn
    ASSERT_TRUE(wall->isHeavyDamageShown());
    const vh::Image broken = lastFrame("wall_heavy_damage");
    const int wallWidth = 180;  // design units = pixels at 1024 x 768
    // At least a twentieth of the wall's strip, 6912 pixels, must differ, while the rest of the
    // picture must match exactly.
    EXPECT_GT(changedPixels(intact, broken, 0, 0, wallWidth, 768), wallWidth * 768 / 20);
    EXPECT_EQ(changedPixels(intact, broken, wallWidth, 0, 1024, 768), 0);
}

}  // namespace
