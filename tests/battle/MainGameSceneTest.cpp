/*
 * Runs whole battles frame by frame and checks what the scene does with touches, the clock, the
 * wall, the final wave and the end screen. A test opens a battle through the fixture, sends
 * touches or calls the wall and scene directly, and lets frames pass before reading the result.
 * Several effects take a frame to land: a hit on the wall breaks it in the next frame, and the end
 * screen is set up in the one after. Battle results and combo state live in static Param fields,
 * so they outlast a scene and have to be reset by the next battle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SceneManage/SceneManage.h"
#include "battle/Arrow.h"
#include "battle/ArrowGroup.h"
#include "battle/BattleFixture.h"
#include "battle/Bow.h"
#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/GameEnd.h"
#include "battle/MainGameScene.h"
#include "battle/Panel.h"
#include "battle/TrackBeginEffectGroup.h"
#include "battle/Wall.h"
#include "core/GameSaveManage.h"
#include "platform/CrossFunction.h"
#include "vh/audio/AudioEngine.h"
#include "vh/host/HostCalls.h"
#include "vh/scene/Sprite.h"
#include "vh/ui/Button.h"

namespace {

class MainGameSceneTest : public BattleFixture {
  protected:
    void TearDown() override {
        // Handlers may capture locals of the test body, as the level report below does, and those
        // are gone by now. They are removed before the base teardown can trigger another call.
        vh::HostCalls::getInstance()->unregisterAll();
        BattleFixture::TearDown();
    }

    // Breaks the wall (full life 100 at wall research 0) and runs the frame that applies the hit.
    void breakWall(MainGameScene* battle) {
        battle->getWall()->beHit(100, false);
        frame(20);
        ASSERT_TRUE(battle->isGameOver());
    }
};

TEST_F(MainGameSceneTest, BattleObjectsAreChildrenOfTheLayerAtTheirDrawingOrder) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    const struct {
        const char* what;
        vh::Node* node;
        int z;
    } cases[] = {
        {"wall", battle->getWall(), 0},
        {"trails", battle->getTrackBeginEffectGroup(), 2},
        {"arrows", battle->getArrowGroup(), 2},
        {"bow", battle->getBow(), 1},
        {"critical marks", battle->getCriticalEffect(), 3},
        {"coin marks", battle->getCoinEffect(), 3},
        {"touch wave", battle->getTouchWaveSprite(), 0},
        {"hud", battle->getPanel(), 7},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.what;
        EXPECT_EQ(c.node->getParent(), battle) << c.what;
        EXPECT_EQ(c.node->getLocalZOrder(), c.z) << c.what;
    }
    // Half the height of a 768-high screen. Aim angles are measured from this point.
    EXPECT_EQ(battle->getBow()->getPosition(), vh::Vec2(60, 384));
    EXPECT_FALSE(battle->getTouchWaveSprite()->isVisible());
    // Until the first touch the marker waits hidden in the middle of the 1024 x 768 screen.
    EXPECT_EQ(battle->getTouchWaveSprite()->getPosition(), vh::Vec2(512, 384));
}

TEST_F(MainGameSceneTest, BuildingResetsTheBattleStatePlaysTheMusicReportsTheLevelAndStarts) {
    std::vector<std::string> startedLevels;
    // The signature string is part of the registration: one string argument and no result. The
    // handler keeps the argument so that the number of reports can be checked as well as their
    // text.
    vh::HostCalls::getInstance()->registerStaticMethod(CrossFunction::HOST_CLASS, "UMGameAgent_StartLevel",
                                                       "(Ljava/lang/String;)V",
                                                       [&](const std::vector<vh::HostValue>& args) {
                                                           startedLevels.push_back(args.at(0).asString());
                                                           return vh::HostValue();
                                                       });
    // The values up to lifePercent are leftovers of an earlier battle that building must clear.
    // The two stage numbers differ on purpose: the expected report "5" shows that playstage is the
    // one sent.
    Param::stage = 12;
    Param::playstage = 5;
    Param::stagekills = 7;
    Param::isGameEnd = true;
    Param::missonPause = true;
    Param::lifePercent = 3;
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(Param::stagekills, 0);
    EXPECT_FALSE(Param::isGameEnd);
    EXPECT_FALSE(Param::missonPause);
    EXPECT_EQ(Param::lifePercent, 100);
    EXPECT_EQ(startedLevels, std::vector<std::string>{"5"});
    const std::string& music = vh::AudioEngine::getInstance()->getBackgroundMusicPath();
    EXPECT_NE(music.find("game_bgm.ogg"), std::string::npos) << music;
    EXPECT_TRUE(Game::isStarted());
    EXPECT_FALSE(Game::isPaused());
    EXPECT_EQ(frame(), 16);
}

TEST_F(MainGameSceneTest, HoldingATouchTurnsTheArcherShootsAtTheReloadRateAndThePoolsStopGrowing) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    ArrowGroup* arrows = battle->getArrowGroup();
    TrackBeginEffectGroup* trails = battle->getTrackBeginEffectGroup();
    Bow* bow = battle->getBow();
    touch(vh::TouchPhase::BEGAN, 700, 500);
    EXPECT_TRUE(battle->isShooting());

    std::vector<int> shotTimes;  // ms of game time
    size_t maxInFlight = 0;
    size_t maxBursts = 0;
    int turningFrames = 0;  // frames in which the archer turned, up to the first shot
    bool nockedAfterFirstShot = false;
    while (Game::getGameTime() < 3000) {
        const size_t before = arrows->getArrowList().size();
        const float angleBefore = bow->getAngle();
        frame();
        // Turning is counted up to the first shot. At least two such frames mean that the bow
        // swings toward the touch in steps instead of jumping to it.
        if (shotTimes.empty() && bow->getAngle() != angleBefore) {
            ++turningFrames;
        }
        // A longer list of flying arrows is taken as the sign of a shot in this frame.
        if (arrows->getArrowList().size() > before) {
            shotTimes.push_back(Game::getGameTime());
        } else if (!shotTimes.empty() && bow->isArrowNocked()) {
            nockedAfterFirstShot = true;
        }
        // The peaks are what the pools are measured against: an arrow or trail is made only when
        // no free one is left, so used plus free must equal the largest number in use at once.
        // With at most 3 arrows in flight, 3 exist at the end.
        maxInFlight = std::max(maxInFlight, arrows->getArrowList().size());
        maxBursts = std::max(maxBursts, trails->getActiveTrails().size());
    }
    // -atan(116 / 640): the touch is 10.3 degrees above the bow.
    EXPECT_NEAR(bow->getAngle(), -10.27f, 0.01f);
    EXPECT_GE(turningFrames, 2);
    ASSERT_GE(shotTimes.size(), 4u);
    for (size_t i = 1; i < shotTimes.size(); ++i) {
        // A shot can fall only on a frame, so the gap is the reload time rounded up to whole 16 ms
        // frames: a reload time of 500 would give 512.
        EXPECT_GE(shotTimes[i] - shotTimes[i - 1], bow->getReloadTime());
        EXPECT_LT(shotTimes[i] - shotTimes[i - 1], bow->getReloadTime() + 16);
    }
    EXPECT_FALSE(nockedAfterFirstShot);
    EXPECT_EQ(arrows->getArrowList().size() + arrows->getFreeArrows().size(), maxInFlight);
    EXPECT_EQ(trails->getActiveTrails().size() + trails->getFreeTrails().size(), maxBursts);

    touch(vh::TouchPhase::ENDED, 700, 500);
    // While the touch is held, no arrow is seen waiting on the bow between shots. After the
    // release one is nocked and stays there.
    runFrames(45);
    EXPECT_TRUE(bow->isArrowNocked());
}

TEST_F(MainGameSceneTest, TheTouchWaveCyclesEvery440MsWithFallingOpacityAndHidesAfterRelease) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    vh::Sprite* wave = battle->getTouchWaveSprite();
    touch(vh::TouchPhase::BEGAN, 500, 400);
    EXPECT_TRUE(wave->isVisible());
    EXPECT_EQ(wave->getPosition(), vh::Vec2(500, 400));
    for (int k = 1; k <= 21; ++k) {
        frame(20);
        // Eleven images of 40 ms make up the 440 ms. The division drops the remainder, so frame 1
        // (20 ms) is still image 0 and frame 21 (420 ms) is image 10, with opacity 255 / 11 = 23.
        const int index = k * 20 / 40;
        ASSERT_EQ(battle->getTouchWaveIndex(), index) << "frame " << k;
        EXPECT_EQ(wave->getOpacity(), (11 - index) * 255 / 11) << "frame " << k;
    }
    frame(20);  // 440 ms: the next cycle
    EXPECT_EQ(battle->getTouchWaveIndex(), 0);
    touch(vh::TouchPhase::MOVED, 520, 410);
    EXPECT_EQ(wave->getPosition(), vh::Vec2(520, 410));
    // Moving the touch shifts the marker without restarting its cycle: 10 frames before the
    // release and 11 after it make 420 ms. The release lets the cycle run out instead of hiding
    // the marker at once.
    runFrames(10, 20);
    touch(vh::TouchPhase::ENDED, 520, 410);
    runFrames(11, 20);  // 420 ms into the cycle
    EXPECT_TRUE(wave->isVisible());
    frame(20);
    EXPECT_FALSE(wave->isVisible());
}

TEST_F(MainGameSceneTest, AfterTheWallBreaksTheBattleStopsAndTheEndScreenFadesInFromOneToTwoSeconds) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    frame(20);
    // Puts an arrow in the air before the wall breaks, to show later that the field stands still
    // behind the end screen.
    battle->getArrowGroup()->shoot(0);
    breakWall(battle);
    const float arrowX = battle->getArrowGroup()->getArrowList().front()->getX();
    frame(20);
    EXPECT_TRUE(battle->isEndScreenShown());
    EXPECT_TRUE(Param::isGameEnd);
    EXPECT_FALSE(Param::isWin);
    runFrames(49, 20);  // 1000 ms after the break
    // The fade is (time since the break - 1000) / 1000, so it can be negative during the first
    // second. The frames below reach 1500 ms for 0.5 and 2000 ms for 1.
    EXPECT_LE(battle->getEndFade(), 0);
    runFrames(25, 20);
    EXPECT_NEAR(battle->getEndFade(), 0.5f, 1e-3);
    runFrames(25, 20);
    EXPECT_EQ(battle->getEndFade(), 1);
    EXPECT_EQ(battle->getArrowGroup()->getArrowList().front()->getX(), arrowX);

    touch(vh::TouchPhase::BEGAN, 700, 500);
    EXPECT_FALSE(battle->isShooting());
    EXPECT_FALSE(battle->getTouchWaveSprite()->isVisible());
}

TEST_F(MainGameSceneTest, VictoryComes1000MsAfterTheFinalWaveLeavesAClearField) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    battle->setFinalWaveOut();
    // The wait has to be exceeded, not just reached: nothing happens at 1000 ms, and the victory
    // comes with the frame at 1020 ms.
    runFrames(50, 20);  // exactly 1000 ms
    EXPECT_FALSE(Param::isWin);
    EXPECT_FALSE(battle->isEndScreenShown());
    frame(20);
    EXPECT_TRUE(Param::isWin);
    EXPECT_TRUE(Param::isGameEnd);
    EXPECT_TRUE(battle->isEndScreenShown());
}

TEST_F(MainGameSceneTest, AShakeMovesTheLayerByUpToItsAmplitudeForItsFramesThenHome) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    // Two frames with an amplitude of 5. The exact offset is left open, so the first frame is
    // checked only against its bounds.
    battle->setShakeDuration(2, 5);
    frame();
    EXPECT_EQ(battle->getShakeFrames(), 1);
    EXPECT_LE(std::abs(battle->getPositionX()), 5);
    EXPECT_LE(std::abs(battle->getPositionY()), 5);
    frame();
    EXPECT_EQ(battle->getShakeFrames(), 0);
    // The last frame has to put the layer back at the origin, since a leftover offset would move
    // the whole battlefield with it.
    EXPECT_EQ(battle->getPosition(), vh::Vec2(0, 0));
}

TEST_F(MainGameSceneTest, ThePhaseFollowsTheClockTheWallAndTheEndScreen) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getPhase(), BattlePhase::RUNNING);
    // The phase follows the game clock: pausing the clock is enough to change it, with no call to
    // the scene.
    Game::pause();
    EXPECT_EQ(battle->getPhase(), BattlePhase::PAUSED);
    Game::resume();
    frame();
    battle->getWall()->beHit(100, false);
    frame();  // the hit lands and breaks the wall
    EXPECT_EQ(battle->getPhase(), BattlePhase::ENDING);
    EXPECT_TRUE(battle->isGameOver());
    // Between the break and the end screen there is one frame in which the battle is lost but the
    // result is not settled yet. Code that reads Param::isGameEnd still sees false there.
    EXPECT_FALSE(Param::isGameEnd);
    frame();  // the end screen is set up
    EXPECT_EQ(battle->getPhase(), BattlePhase::ENDED);
    EXPECT_TRUE(Param::isGameEnd);
    EXPECT_FALSE(Param::isWin);
    EXPECT_TRUE(battle->isGameOver()) << "a lost battle stays lost under its end screen";
}

// The outcome has one writer: once the end screen is up, a late break of the wall (a hit still on its
// way) neither turns a victory into a defeat nor sets the end screen up again.
TEST_F(MainGameSceneTest, AWallBrokenUnderTheVictoryScreenLeavesTheVictory) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    battle->setFinalWaveOut();
    // 1040 ms, one frame more than the victory needs.
    runFrames(52, 20);
    ASSERT_EQ(battle->getPhase(), BattlePhase::ENDED);
    ASSERT_TRUE(Param::isWin);
    // Reports the defeat directly, in place of a late hit. In the ENDED phase the call must leave
    // no trace, so isGameOver() stays false as well.
    battle->setGameOver();
    frame(20);
    EXPECT_EQ(battle->getPhase(), BattlePhase::ENDED);
    EXPECT_TRUE(Param::isWin);
    EXPECT_FALSE(battle->isGameOver());
}

TEST_F(MainGameSceneTest, ATouchBelongsToWhoTookItsStartSoAReleaseAfterTheEndStillStopsTheBow) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    touch(vh::TouchPhase::BEGAN, 700, 500);
    ASSERT_TRUE(battle->isShooting());
    battle->setFinalWaveOut();
    runFrames(52, 20);  // the field is clear: victory after 1000 ms
    ASSERT_EQ(battle->getPhase(), BattlePhase::ENDED);
    // The battle refuses new touches once it is over, but the release of a touch it accepted
    // earlier must still reach it, or the bow would count as shooting for good.
    touch(vh::TouchPhase::ENDED, 700, 500);
    EXPECT_FALSE(battle->isShooting());
}

TEST_F(MainGameSceneTest, AReleaseAfterTheWallBreaksStopsTheTouchWaveMarker) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    vh::Sprite* wave = battle->getTouchWaveSprite();
    touch(vh::TouchPhase::BEGAN, 600, 450);
    frame(20);
    ASSERT_TRUE(wave->isVisible());
    breakWall(battle);
    // The marker is now 240 ms into its cycle: 20 before the break, 20 for the break and 200 here.
    // The cycle has to go on although the battle is over, because the marker hides only at its
    // end.
    runFrames(10, 20);
    ASSERT_TRUE(battle->isEndScreenShown());
    touch(vh::TouchPhase::ENDED, 600, 450);
    // The marker finishes its 440 ms cycle and hides; it does not pulse on behind the end screen.
    runFrames(23, 20);
    EXPECT_FALSE(wave->isVisible());
    // Longer than two cycles, which rules out a marker that starts pulsing again.
    runFrames(50, 20);
    EXPECT_FALSE(wave->isVisible());
}

TEST_F(MainGameSceneTest, WhileTheClockIsPausedTheBowNeitherTurnsNorShoots) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    frame();
    Game::pause();
    // The touch is accepted during the pause and only its effect waits: after the clock resumes,
    // the bow shoots without a second touch.
    touch(vh::TouchPhase::BEGAN, 700, 600);
    runFrames(60);
    EXPECT_EQ(battle->getBow()->getAngle(), 0);
    EXPECT_TRUE(battle->getArrowGroup()->getArrowList().empty());
    Game::resume();
    runFrames(10);
    EXPECT_FALSE(battle->getArrowGroup()->getArrowList().empty());
}

TEST_F(MainGameSceneTest, ACancelledTouchEndsTheAimLikeARelease) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    touch(vh::TouchPhase::BEGAN, 700, 500);
    ASSERT_TRUE(battle->isShooting());
    // The system sends a cancel in place of a release when it takes a touch away. Left unhandled,
    // the bow would go on shooting with no finger down.
    touch(vh::TouchPhase::CANCELLED, 700, 500);
    EXPECT_FALSE(battle->isShooting());
}

}  // namespace

namespace {

// The battle layer is expected as the first child of the running scene. The result is null when
// there is no scene, when it has no children, or when the first child is of another type.
MainGameScene* runningBattle() {
    vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
    return scene != nullptr && !scene->getChildren().empty()
               ? dynamic_cast<MainGameScene*>(scene->getChildren().front())
               : nullptr;
}

}  // namespace

TEST_F(MainGameSceneTest, EveryBattleStartsWithNoComboNoWinFlagAndNoEndStateLeftOver) {
    // Leftovers of an earlier battle, set before opening so that a field the new battle forgets to
    // reset shows up.
    Param::comboNums = 6;
    Param::comboPreTime = 91000;
    Param::isWin = true;
    Param::isGameEnd = true;
    MainGameScene* first = openBattle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Param::comboNums, 0);
    EXPECT_EQ(Param::comboPreTime, 0);
    EXPECT_FALSE(Param::isWin);
    EXPECT_FALSE(Param::isGameEnd);

    // The first battle is lost with a combo running; its retry button opens the second.
    breakWall(first);
    frame(20);
    ASSERT_TRUE(first->isEndScreenShown());
    // Set after the end screen is up, because the end itself pays and clears a running combo. What
    // is set here can be cleared only by the next battle.
    Param::comboNums = 3;
    Param::comboPreTime = 1500;
    Param::isWin = true;
    const vh::Vec2 retry = first->getGameEnd()->getRetryBtn()->getPosition();
    // The old battle is gone before the new one is built, so the new one may take its address: a mark
    // on the old one tells them apart.
    constexpr int FIRST_BATTLE_TAG = 4711;
    first->setTag(FIRST_BATTLE_TAG);
    touch(vh::TouchPhase::BEGAN, retry.x, retry.y);
    touch(vh::TouchPhase::ENDED, retry.x, retry.y);
    // The scene change asked for by the button takes effect in this frame. From here on `first`
    // must not be used.
    frame();
    MainGameScene* second = runningBattle();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getTag(), FIRST_BATTLE_TAG) << "the retry opens a new battle";
    // A battle opened through the retry button waits in the choosing phase, whereas the fixture's
    // openBattle() gives one that is already running.
    EXPECT_EQ(second->getPhase(), BattlePhase::CHOOSING);
    EXPECT_FALSE(second->isEndScreenShown());
    EXPECT_FALSE(second->getGameEnd()->isVisible());
    EXPECT_FALSE(second->getGameEnd()->isSettled());
    EXPECT_EQ(Param::comboNums, 0);
    EXPECT_EQ(Param::comboPreTime, 0);
    EXPECT_FALSE(Param::isWin);
    EXPECT_FALSE(Param::isGameEnd);
    EXPECT_EQ(Param::stagekills, 0);
}

// A combo still running when the battle ends is paid before the end screen totals and saves: the
// gold the player is shown is the gold in the store, and nothing is paid after it.
class EndComboTest : public MainGameSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndComboTest, AComboRunningAtTheEndIsPaidBeforeTheEndScreenSaves) {
    const bool won = GetParam();
    constexpr int kCombo = 23;
    constexpr int kGoldBefore = 500;
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    ownGold(kGoldBefore);
    Param::comboNums = kCombo;
    // Starts the combo's 2000 ms from now. Both ways of ending get to the end screen sooner, in
    // 1020 ms or 40 ms, so the combo is still unpaid when the end begins.
    Param::comboPreTime = Game::getGameTime();
    if (won) {
        battle->setFinalWaveOut();
        runFrames(51, 20);  // the end screen comes 1000 ms later, before the combo's 2000 ms
    } else {
        breakWall(battle);
        frame(20);
    }
    ASSERT_TRUE(battle->isEndScreenShown());
    // The gold from before, 23 times the combo rate and the reward for the battle. The same sum is
    // expected in memory and in the store, so the combo has to be added before saving.
    const int paid =
        kGoldBefore + kCombo * Panel::COMBO_GOLD_PER_KILL + battle->getGameEnd()->getGoldReward();
    EXPECT_EQ(Param::gold, paid);
    EXPECT_EQ(Game::getSaveManager()->loadData(SAVE_GOLD), paid);
    EXPECT_EQ(Param::comboNums, 0);
    // 3000 ms, well past the 2000 ms. With the count back at 0, the normal payout finds nothing to
    // pay a second time.
    runFrames(150, 20);  // past the combo's payout time
    EXPECT_EQ(Param::gold, paid);
    EXPECT_EQ(Game::getSaveManager()->loadData(SAVE_GOLD), paid);
}

// Bool() supplies false and true, so the test runs once for a defeat and once for a victory.
INSTANTIATE_TEST_SUITE_P(WonOrLost, EndComboTest, ::testing::Bool());

TEST_F(MainGameSceneTest, TheEndScreenIsTheGameEndLayerAboveTheFieldAndFadesWithTheDefeat) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    GameEnd* end = battle->getGameEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getParent(), battle);
    // Above the hud, which is at 7.
    EXPECT_EQ(end->getLocalZOrder(), 9);
    EXPECT_FALSE(end->isVisible());
    breakWall(battle);
    frame(20);
    EXPECT_TRUE(end->isVisible());
    EXPECT_TRUE(end->isSettled());
    EXPECT_FALSE(end->isWon());
    // Visible and settled, but still fully transparent: the fade starts one second after the
    // break.
    EXPECT_EQ(end->getOpacity(), 0);
    // With the frame before, 74 frames or 1480 ms since the break, which gives the fade of 0.48
    // expected below.
    runFrames(73, 20);
    // The frame draws the screen at the fade reached by the frame before (the clock step comes first).
    const float fadeBefore = battle->getEndFade();
    frame(20);  // 1.5 s after the break
    EXPECT_NEAR(fadeBefore, 0.48f, 1e-3);
    // 0.48 * 255 = 122.4, cut to 122.
    EXPECT_EQ(end->getOpacity(), static_cast<int>(fadeBefore * 255));
    // Goes on to 2100 ms, past the end of the fade, where the opacity has to stay at its full
    // value.
    runFrames(30, 20);
    EXPECT_EQ(end->getOpacity(), 255);
}

TEST_F(MainGameSceneTest, TheBackKeyPausesARunningBattleAndIsTheEndScreensBackButton) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    // Opens the battle again through the scene manager, so that the current scene id is that of
    // the battle. The pointer from openBattle() is replaced below, as the scene it belonged to is
    // no longer running.
    SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
    frame();
    battle = runningBattle();
    ASSERT_NE(battle, nullptr);
    // A battle opened this way is still in the choosing phase and has to be started before the
    // back key can pause it.
    battle->gamestart();
    vh::EventDispatcher* input = vh::Director::getInstance()->getEventDispatcher();
    // The same key toggles: the first press pauses the battle and the second resumes it, without
    // leaving the scene.
    for (bool pausedAfter : {true, false}) {
        input->dispatchKey(vh::KeyCode::KEY_BACK, true);
        input->dispatchKey(vh::KeyCode::KEY_BACK, false);
        frame();
        EXPECT_EQ(battle->getPhase(), pausedAfter ? BattlePhase::PAUSED : BattlePhase::RUNNING);
        EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), SCENE_MAINGAME);
    }
    battle->setFinalWaveOut();
    runFrames(52, 20);
    ASSERT_TRUE(battle->isEndScreenShown());
    input->dispatchKey(vh::KeyCode::KEY_BACK, true);
    input->dispatchKey(vh::KeyCode::KEY_BACK, false);
    // Read without running a frame: the scene id changes as soon as the key is handled.
    EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), SCENE_RESEARCH);
}
