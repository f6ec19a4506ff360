#include "battle/Wall.h"

#include <string>

#include "battle/BattleFixture.h"
#include "core/GameSoundManage.h"
#include "vh/audio/AudioEngine.h"

namespace {

bool lastEffectIs(const std::string& file) {
    const std::string& path = vh::AudioEngine::getInstance()->getLastEffectPath();
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
}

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

// A battle whose wall has `fullLife` life (wall research level (fullLife - 100) / 10).
class WallTest : public BattleFixture {
protected:
    void openWithFullLife(int fullLife) {
        ItemLevel::initLevel(ItemLevel::WALL, (fullLife - 100) / 10);
        battle = openBattle();
        ASSERT_NE(battle, nullptr);
        wall = battle->getWall();
        ASSERT_EQ(wall->getFullLife(), fullLife);
    }

    MainGameScene* battle = nullptr;
    Wall* wall = nullptr;
};

TEST_F(WallTest, AHeavyHitLandsInTheNextUpdateWithABigShakeAndTheBlastSound) {
    openWithFullLife(1200);
    wall->beHit(50, true);
    EXPECT_EQ(wall->getLife(), 1200);
    frame();
    EXPECT_EQ(wall->getLife(), 1150);
    EXPECT_EQ(Param::lifePercent, 95);
    EXPECT_EQ(battle->getShakeAmplitude(), 5);
    EXPECT_EQ(battle->getShakeFrames(), 1);  // the first of two shake steps ran this frame
    EXPECT_LE(std::abs(battle->getPositionX()), 5);
    EXPECT_LE(std::abs(battle->getPositionY()), 5);
    EXPECT_TRUE(lastEffectIs("devil_fireball_blast.wav"));
    frame();
    EXPECT_EQ(battle->getShakeFrames(), 0);
    EXPECT_EQ(battle->getPosition(), vh::Vec2(0, 0));
}

TEST_F(WallTest, TwoHitsInOneFrameLandTogetherAsTheLatestKind) {
    openWithFullLife(1200);
    wall->beHit(50, true);
    wall->beHit(30, false);
    frame();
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
    EXPECT_EQ(wall->getLife(), 0);
    EXPECT_EQ(wall->getHpPoint(), 0);
    EXPECT_EQ(Param::lifePercent, 0);
    EXPECT_TRUE(battle->isGameOver());
    EXPECT_FALSE(vh::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_TRUE(lastEffectIs("gameover_bgm.mp3"));

    // Later hits are collected but never land: no second defeat, no sound.
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
    wall->beHit(50, true);
    frame();
    EXPECT_EQ(wall->getLife(), 0);
    EXPECT_TRUE(lastEffectIs("button_click.mp3"));
    EXPECT_TRUE(Param::isGameEnd);
    EXPECT_FALSE(Param::isWin);
}

TEST_F(WallTest, KillManaIsNotCappedAndSpellsSpendOnlyWhatThereIs) {
    openWithFullLife(100);
    ASSERT_EQ(wall->getFullMana(), 1000);
    EXPECT_TRUE(wall->isFullMana());
    EXPECT_TRUE(wall->costMana(5));
    EXPECT_FALSE(wall->isFullMana());
    wall->addManaPoint(25);
    EXPECT_EQ(wall->getMana(), 1020);
    EXPECT_FALSE(wall->costMana(1021));
    EXPECT_EQ(wall->getMana(), 1020);
}

TEST_F(WallTest, ShownLifeClosesATenthOfTheGapPlusOneEachFrame) {
    openWithFullLife(1000);
    wall->beHit(100, false);
    const int expected[] = {989, 980, 971, 963, 956};
    for (int shown : expected) {
        frame();
        EXPECT_EQ(wall->getHpPoint(), shown);
    }
    int frames = 5;
    while (wall->getHpPoint() != 900 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 27);
    EXPECT_EQ(wall->getHpDrawPercent(), 90);
}

TEST_F(WallTest, DamageOverlaysShowBelowTwoThirdsAndBelowOneThird) {
    openWithFullLife(100);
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
    wall->beHit(70, false);
    runFrames(2);  // the hit and its two-frame shake
    ASSERT_TRUE(wall->isHeavyDamageShown());
    const vh::Image broken = lastFrame("wall_heavy_damage");
    const int wallWidth = 180;  // design units = pixels at 1024 x 768
    EXPECT_GT(changedPixels(intact, broken, 0, 0, wallWidth, 768), wallWidth * 768 / 20);
    EXPECT_EQ(changedPixels(intact, broken, wallWidth, 0, 1024, 768), 0);
}

}  // namespace
