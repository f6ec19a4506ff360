/*
 * Opens the title scene under the menu fixture and checks first-run values, interstitial requests,
 * the music and sound switches, the heroine's animation and the way to the map. A host method
 * registered in SetUp counts the interstitials instead of showing them. Settings are checked both
 * in the live objects and in UserDefault, so a switch that acts without saving, or saves without
 * acting, fails.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "core/GameSoundManage.h"
#include "menus/Cover.h"
#include "vh/audio/AudioEngine.h"
#include "vh/host/HostCalls.h"
#include "vh/platform/UserDefault.h"

namespace {

class CoverTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Clears earlier registrations first, so that the counter below is the only host method
        // the title can reach.
        vh::HostCalls::getInstance()->unregisterAll();
        vh::HostCalls::getInstance()->registerStaticMethod("com/volleyhold/game/AppActivity",
                                                           "showInterstitial", "()V",
                                                           [this](const std::vector<vh::HostValue>&) {
                                                               ++interstitials;
                                                               return vh::HostValue();
                                                           });
    }
    void TearDown() override {
        // The registered lambda captures this fixture, so it has to go before the fixture is
        // destroyed.
        vh::HostCalls::getInstance()->unregisterAll();
        MenuFixture::TearDown();
    }
    int interstitials = 0;
};

TEST_F(CoverTest, AFreshInstallWritesTheFirstRunValuesWithMusicAndSoundOn) {
    open(SCENE_COVER);
    ASSERT_NE(layer<Cover>(), nullptr);
    EXPECT_EQ(Param::gold, 4000);
    EXPECT_EQ(Param::stone, 20);
    EXPECT_EQ(Param::stage, 1);
    // The fallback is true, so this passes only if the first run really stored false.
    EXPECT_FALSE(vh::UserDefault::getInstance()->getBoolForKey("is_frist_run", true));
    EXPECT_TRUE(GameSoundManage::getInstance()->isMusicOn());
    EXPECT_TRUE(GameSoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(vh::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(interstitials, 0);
    EXPECT_FALSE(hasLogLine("TEXTURE:"));
    EXPECT_FALSE(hasLogLine("NULL"));
}

// Returning players from level 4 on get an interstitial every time the title opens.
TEST_F(CoverTest, InterstitialsAreAskedForFromLevelFourOn) {
    struct Case {
        int stage;
        int requests;
    };
    // Levels 3 and 4 are the two sides of the threshold; 1 and 81 stand well away from it.
    const Case cases[] = {{1, 0}, {3, 0}, {4, 1}, {81, 1}};
    for (const Case& c : cases) {
        GameSaveManage::getInstance()->newGameInit();
        GameSaveManage::getInstance()->saveData(SAVE_STAGE, c.stage);
        // Zeroed for each case after the save is prepared, so only the two openings of the title
        // are counted: at stage 4 the count reads 1, then 2.
        interstitials = 0;
        open(SCENE_COVER);
        EXPECT_EQ(interstitials, c.requests) << "stage " << c.stage;
        open(SCENE_COVER);
        EXPECT_EQ(interstitials, 2 * c.requests) << "stage " << c.stage << ", title opened again";
    }
}

TEST_F(CoverTest, TheMusicSwitchStopsAndRestartsTheTitleMusicAtOnce) {
    open(SCENE_COVER);
    Cover* cover = layer<Cover>();
    vh::AudioEngine* audio = vh::AudioEngine::getInstance();
    cover->TouchEvent_Music(nullptr, vh::ui::Widget::TouchEventType::BEGAN);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());  // only the release acts
    cover->TouchEvent_Music(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Here and below the fallback is the opposite of the expected value, so a switch that forgot
    // to save would be noticed.
    EXPECT_FALSE(vh::UserDefault::getInstance()->getBoolForKey("is_music_on", true));
    cover->TouchEvent_Music(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(vh::UserDefault::getInstance()->getBoolForKey("is_music_on", false));

    cover->TouchEvent_Sound(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(GameSoundManage::getInstance()->isSoundOn());
    EXPECT_FALSE(vh::UserDefault::getInstance()->getBoolForKey("is_sound_on", true));
}

// The heroine starts with the 16-frame loop at 160 ms a frame.
TEST_F(CoverTest, TheHeroineFollowsTheGameClock) {
    open(SCENE_COVER);
    Cover* cover = layer<Cover>();
    EXPECT_TRUE(cover->isUsingGirlFrames());
    runFrames(20, 16);  // 320 ms more
    // 320 ms is two steps of 160 ms, hence at least frame 2; time already spent on the current
    // frame while opening can carry it to 3.
    EXPECT_GE(cover->getAnimIndex(), 2);
    EXPECT_LE(cover->getAnimIndex(), 3);
    EXPECT_TRUE(cover->isUsingGirlFrames());
    // The slot holds the two social buttons; logged out, only the sign-in button shows.
    ASSERT_EQ(cover->getSocialSlot()->getChildrenCount(), 2u);
    EXPECT_TRUE(cover->getSocialSlot()->getChildByName("FHNodeFBLogin")->isVisible());
    EXPECT_FALSE(cover->getSocialSlot()->getChildByName("FHNodeFBShare")->isVisible());
}

TEST_F(CoverTest, TheStartButtonLeadsToTheMapOnRelease) {
    open(SCENE_COVER);
    vh::Node* start = layer<Cover>()->getChildByName("startBtn");
    ASSERT_NE(start, nullptr);
    touchBegan(centreOf(start));
    // A frame runs between press and release, so a button that acted on the press would already
    // have left the title.
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_COVER);
    touchEnded(centreOf(start));
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_MAP);
}

}  // namespace
