/*
 * Drives a GameApplication through launch, background, foreground and termination, and reads the
 * outcome from the engine's and the game's singletons. Each test launches first, because the later
 * callbacks act on the view, scene and music that launching or the test has set up. Those
 * singletons are shared state, so the tests ask hasInstance() wherever a plain getInstance() would
 * create the object whose absence is being checked.
 */
#include "SceneManage/SceneManage.h"
#include "core/GameApplication.h"
#include "core/GameSoundManage.h"
#include "menus/LoadingScene.h"
#include "support/GameFixture.h"
#include "vh/audio/AudioEngine.h"
#include "vh/scene/Scene.h"

namespace {

// The fixture's view stands for the one the desktop shell makes, so launching skips making a window.
class GameApplicationTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // At a fixed design width of 1024, a 1280 x 720 frame gives a design height of 1024 * 720
        // / 1280 = 576, the size the launch test expects.
        setFrameSize(1280, 720);
        // A path that differs from SEARCH_PATHS, so finding SEARCH_PATHS later shows that
        // launching set them.
        vh::FileUtils::getInstance()->setSearchPaths({"/"});
        // The fixture's own application goes first, so that the one under test takes its place.
        application.reset();
        game = std::make_unique<GameApplication>();
    }

    void TearDown() override {
        // The game is destroyed while the fixture's engine still stands.
        game.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<GameApplication> game;
};

TEST_F(GameApplicationTest, LaunchSetsUpTheEngineAndRunsTheLoadingScreen) {
    vh::GLView* view = vh::Director::getInstance()->getOpenGLView();
    ASSERT_TRUE(game->applicationDidFinishLaunching());

    vh::Director* director = vh::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), view);
    EXPECT_EQ(view->getResolutionPolicy(), vh::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->getDesignResolutionSize(), vh::Size(1024, 576));
    EXPECT_EQ(vh::FileUtils::getInstance()->getSearchPaths(), SEARCH_PATHS);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    ASSERT_NE(director->getRunningScene(), nullptr);
    ASSERT_EQ(director->getRunningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadingScene*>(director->getRunningScene()->getChildren().front()), nullptr);
    EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), -1) << "the first scene is not a switch";
}

TEST_F(GameApplicationTest, TheBackgroundStopsTheLoopAndTheMusic) {
    // Playback needs the file to exist, but not to hold any audio.
    writeResource("sound/music/cover_bgm.ogg", "");
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    GameSoundManage::getInstance()->playMusic(SOUND_COVER_BGM);

    game->applicationDidEnterBackground();
    EXPECT_FALSE(vh::Director::getInstance()->isAnimationRunning());
    EXPECT_FALSE(vh::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    game->applicationWillEnterForeground();
    EXPECT_TRUE(vh::Director::getInstance()->isAnimationRunning());
    EXPECT_TRUE(vh::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(GameApplicationTest, TerminatingEndsTheGameBeforeTheEngineAndBuildsNothing) {
    // With and without a sound manager (a battle or a menu built one, or nothing did).
    for (bool soundBuilt : {false, true}) {
        game = std::make_unique<GameApplication>();
        ASSERT_TRUE(game->applicationDidFinishLaunching());
        if (soundBuilt) {
            GameSoundManage::getInstance()->playMusic(SOUND_COVER_BGM);
        }
        // With soundBuilt false this also shows that launching alone creates no sound manager,
        // which the checks below rely on.
        ASSERT_EQ(GameSoundManage::hasInstance(), soundBuilt);
        SCOPED_TRACE(soundBuilt ? "sound manager built" : "no sound manager");

        game->applicationWillTerminate();
        EXPECT_FALSE(GameSoundManage::hasInstance());
        EXPECT_FALSE(vh::AudioEngine::hasInstance()) << "the audio engine is ended, not reopened";
        EXPECT_NE(vh::Director::getInstance()->getRunningScene(), nullptr) << "the engine is still up";

        game.reset();
        EXPECT_FALSE(GameSoundManage::hasInstance()) << "destruction after terminate builds nothing";
        EXPECT_FALSE(vh::AudioEngine::hasInstance());
    }
}

}  // namespace
