/*
 * Checks how the bursts shown at the start of a shot move between a list of active ones and a pool
 * of free ones. One fixture runs the group alone in a scene and adds bursts by hand; the other
 * takes the group from a real battle and gets its bursts by shooting. Bursts change lists as
 * frames run, so the tests step frames before looking.
 */
#include "battle/ArrowGroup.h"
#include "battle/BattleFixture.h"
#include "battle/TrackBeginEffect.h"
#include "battle/TrackBeginEffectGroup.h"
#include "core/ParticleManager.h"
#include "vh/scene/Scene.h"

namespace {

// The group alone in a running scene, with the shot-trail particles loaded: it steps itself.
class TrackBeginEffectGroupTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The particle data is loaded before the group is created and any burst is added.
        ParticleManager::getInstance()->AddPlistData("game_item.plist");
        vh::Scene* scene = vh::Scene::create();
        trails = TrackBeginEffectGroup::create();
        ASSERT_NE(trails, nullptr);
        scene->addChild(trails);
        vh::Director::getInstance()->runWithScene(scene);
        frame();
    }

    TrackBeginEffectGroup* trails = nullptr;  // plain link; a child of the running scene
};

// The arrows' bursts in a battle, for what the battle's pause does to them.
class TrackBeginEffectGroupInBattleTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle = openBattle();
        ASSERT_NE(battle, nullptr);
        trails = battle->getTrackBeginEffectGroup();
        frame();
    }

    MainGameScene* battle = nullptr;
    TrackBeginEffectGroup* trails = nullptr;
};

TEST_F(TrackBeginEffectGroupInBattleTest, BurstsFinishOnTheEngineFrameWhileTheBattleIsPaused) {
    battle->getArrowGroup()->shoot(0);
    runFrames(2);
    // The count is kept so that the pool can be compared with it: each burst must come back, none
    // lost.
    const size_t bursts = trails->getActiveTrails().size();
    ASSERT_EQ(bursts, 2u);
    Game::pause();
    runFrames(4);  // 64 ms of engine time, past the 40 ms emission
    EXPECT_TRUE(trails->getActiveTrails().empty());
    EXPECT_EQ(trails->getFreeTrails().size(), bursts);
}

TEST_F(TrackBeginEffectGroupTest, AFreeBurstIsReusedAtTheNewPositionBeforeANewOneIsMade) {
    trails->add(vh::Vec2(100, 100), 0);
    TrackBeginEffect* first = trails->getActiveTrails().front();
    // Four frames are 64 ms, enough for the burst to end and become free.
    runFrames(4);
    ASSERT_EQ(trails->getFreeTrails().size(), 1u);
    trails->add(vh::Vec2(400, 300), 0);
    ASSERT_EQ(trails->getActiveTrails().size(), 1u);
    EXPECT_EQ(trails->getActiveTrails().front(), first);
    EXPECT_TRUE(first->isActive());
    // The new position is found on the burst's first child.
    EXPECT_EQ(first->getChildren().front()->getPosition(), vh::Vec2(400, 300));
    EXPECT_TRUE(trails->getFreeTrails().empty());
    // No frame has run since the last add, so the first burst is still active and the pool is
    // empty; a second one has to be made.
    trails->add(vh::Vec2(500, 300), 0);
    EXPECT_EQ(trails->getActiveTrails().size(), 2u);
}

TEST_F(TrackBeginEffectGroupTest, ResetReturnsEveryActiveBurstToThePoolOnTheNextFrame) {
    trails->add(vh::Vec2(100, 100), 1);
    trails->add(vh::Vec2(200, 100), 1);
    trails->reset();
    // One 16 ms frame is shorter than the 40 ms emission, so the reset, not the bursts running
    // out, empties the list.
    frame();
    EXPECT_TRUE(trails->getActiveTrails().empty());
    EXPECT_EQ(trails->getFreeTrails().size(), 2u);
}

}  // namespace
