/*
 * Checks how research levels turn into arrow bonuses, and how arrows fly, leave the screen and are
 * reused. The bonus tests drive a bare group through `arrowSkillInit`, while the flight tests
 * shoot inside a running battle and advance it frame by frame in virtual time, which makes
 * positions predictable. An arrow moves from the flying list to the free list when it leaves, and
 * the next shot takes it from there. Research levels have to be set before the step that reads
 * them.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "battle/Arrow.h"
#include "battle/ArrowGroup.h"
#include "battle/BattleFixture.h"
#include "battle/TrackBeginEffectGroup.h"

namespace {

// The research bonuses need only the upgrade table and a pool (no resources, no scene).
class ArrowGroupSkillTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ItemLevel::createInstance();
        group = ArrowGroup::create(nullptr);
        group->retain();
    }
    void TearDown() override {
        // Gives up the reference taken in `SetUp` while the base fixture is still up.
        group->release();
        GameFixture::TearDown();
    }

    ArrowGroup* group = nullptr;
};

TEST_F(ArrowGroupSkillTest, ResearchLevelsSetTheBonusesAndTheVolleySize) {
    const struct {
        int multiLevel;
        int arrowCount;
        // Neighbouring rows straddle the steps where an arrow is added and the power drops: level
        // 4 gives 2 arrows at 70, level 5 gives 3 at 50; level 12 gives 4 at 70, level 13 gives 5
        // at 60.
        int multiPower;
    } cases[] = {
        {0, 1, 100}, {1, 2, 55}, {4, 2, 70}, {5, 3, 50}, {9, 4, 50}, {12, 4, 70}, {13, 5, 60}, {17, 5, 77},
    };
    for (const auto& c : cases) {
        ItemLevel::initLevel(ItemLevel::MULTI_ARROW, c.multiLevel);
        group->arrowSkillInit();
        EXPECT_EQ(group->getArrowCount(), c.arrowCount) << "multi-arrow level " << c.multiLevel;
        EXPECT_EQ(Param::multi_power, c.multiPower) << "multi-arrow level " << c.multiLevel;
    }
}

// The bonuses are static and outlive a battle. Raising them first shows that the second init
// writes the zeros, rather than leaving values that were zero anyway.
TEST_F(ArrowGroupSkillTest, BonusesWithoutResearchAreZeroEvenAfterAnEarlierBattle) {
    ItemLevel::initLevel(ItemLevel::FATAL_BLOW, 3);
    ItemLevel::initLevel(ItemLevel::POISON_ARROW, 2);
    ItemLevel::initLevel(ItemLevel::POWER_SHOT, 1);
    group->arrowSkillInit();
    EXPECT_EQ(Param::fatalBlow_rate, 20);
    EXPECT_EQ(Param::atkSpd_decRate, 10);
    EXPECT_EQ(Param::powerShot_dis, 8);
    for (int item : {ItemLevel::FATAL_BLOW, ItemLevel::POISON_ARROW, ItemLevel::POWER_SHOT}) {
        ItemLevel::initLevel(item, 0);
    }
    group->arrowSkillInit();
    EXPECT_EQ(Param::fatalBlow_rate, 0);
    EXPECT_EQ(Param::atkSpd_decRate, 0);
    EXPECT_EQ(Param::powerShot_dis, 0);
}

class ArrowGroupTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Set before the battle opens; the damage of 28 expected below belongs to this level.
        ItemLevel::initLevel(ItemLevel::STRENGTH, 2);
        battle = openBattle();
        // A fatal failure in `SetUp` keeps the test body from running, so the tests use `battle`
        // without checking it.
        ASSERT_NE(battle, nullptr);
        arrows = battle->getArrowGroup();
        frame();  // the pool's first update after the battle's reset
    }

    MainGameScene* battle = nullptr;
    ArrowGroup* arrows = nullptr;
};

TEST_F(ArrowGroupTest, AnArrowStartsAtTheBowWithTheResearchedDamage) {
    arrows->shoot(0);
    ASSERT_EQ(arrows->getArrowList().size(), 1u);
    const Arrow* arrow = arrows->getArrowList().front();
    EXPECT_EQ(arrow->getPower(), 28);
    EXPECT_EQ(arrow->getType(), 2);
    EXPECT_EQ(arrow->getStatus(), 10);
    EXPECT_FLOAT_EQ(arrow->getX(), 60);
    EXPECT_FLOAT_EQ(arrow->getY(), 384);
}

// At 1500 units per second from x 60, the edge at 1024 is reached after 964 / 1500 s, about 643
// ms. Frame 40 ends at 640 ms, just short of it, and frame 41 at 656 ms, beyond it.
TEST_F(ArrowGroupTest, ArrowAtZeroLeavesTheScreenAfter643MsAndReturnsToThePool) {
    arrows->shoot(0);
    Arrow* arrow = arrows->getArrowList().front();
    runFrames(40);  // 640 ms: x = 1020
    ASSERT_EQ(arrows->getArrowList().size(), 1u);
    EXPECT_NEAR(arrow->getX(), 1020, 1e-2);
    EXPECT_FLOAT_EQ(arrow->getPositionX(), arrow->getX());
    frame();  // 656 ms: past x 1024
    EXPECT_TRUE(arrows->getArrowList().empty());
    ASSERT_EQ(arrows->getFreeArrows().size(), 1u);
    EXPECT_EQ(arrows->getFreeArrows().front(), arrow);
    EXPECT_FALSE(arrow->isVisible());

    // An angle other than the first shot's shows that reuse sets the rotation and position anew.
    arrows->shoot(10);
    ASSERT_EQ(arrows->getArrowList().size(), 1u);
    EXPECT_EQ(arrows->getArrowList().front(), arrow);  // reused, not a new one
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getX(), 60);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 10);
    EXPECT_TRUE(arrows->getFreeArrows().empty());
}

TEST_F(ArrowGroupTest, ArrowAtMinus45MovesUpAndRightAt1500OverRoot2PerAxis) {
    arrows->shoot(-45);
    const Arrow* arrow = arrows->getArrowList().front();
    runFrames(5, 20);
    // Five frames of 20 ms make 0.1 s, so each axis gains about 106 units. Negative angles point
    // up.
    const float perAxis = 1500 / std::sqrt(2.0f) * 0.1f;
    EXPECT_NEAR(arrow->getX() - 60, perAxis, 1e-2);
    EXPECT_NEAR(arrow->getY() - 384, perAxis, 1e-2);
    // The hit point lies 0.45 image widths ahead along the flight.
    const float ahead = 0.45f * 80 / std::sqrt(2.0f);
    EXPECT_NEAR(arrow->getRecPointX() - arrow->getX(), ahead, 1e-2);
    EXPECT_NEAR(arrow->getRecPointY() - arrow->getY(), ahead, 1e-2);
}

TEST_F(ArrowGroupTest, TheHitPointFollowsEveryMoveAndEveryReuse) {
    arrows->shoot(0);
    const Arrow* arrow = arrows->getArrowList().front();
    const float ahead = 0.45f * 80;
    // The last pass checks the arrow at 640 ms and then runs the frame that removes it.
    for (int i = 0; i < 41; ++i) {
        EXPECT_FLOAT_EQ(arrow->getHitPoint().x - arrow->getX(), ahead) << i;
        EXPECT_FLOAT_EQ(arrow->getHitPoint().y, arrow->getY()) << i;
        runFrames(1);
    }
    ASSERT_TRUE(arrows->getArrowList().empty());  // gone off the right edge
    arrows->shoot(-90);                           // the same arrow, straight up from the bow
    ASSERT_EQ(arrows->getArrowList().front(), arrow);
    // A tolerance is needed because the cosine of 90 degrees in floating point is not exactly
    // zero.
    EXPECT_NEAR(arrow->getHitPoint().x, 60, 1e-3);
    EXPECT_FLOAT_EQ(arrow->getHitPoint().y, 384 + ahead);
}

TEST_F(ArrowGroupTest, WhenTheFirstOfThreeArrowsLeavesTheOtherTwoStillMoveThatFrame) {
    arrows->shoot(0);
    // After 560 ms the first arrow is at x 900, so it leaves six frames later while the other two
    // are still near the bow.
    runFrames(35);
    arrows->shoot(5);
    arrows->shoot(-5);
    while (arrows->getArrowList().size() == 3) {
        std::vector<float> before;
        for (const Arrow* a : arrows->getArrowList()) {
            before.push_back(a->getX());
        }
        const int span = frame();
        if (arrows->getArrowList().size() == 2) {
            for (int i = 0; i < 2; ++i) {
                // Removing the front arrow shifts the others down by one, hence `before[i + 1]`.
                // An arrow skipped during the removal would show no movement; a 16 ms frame should
                // give about 23.9. The cosine is the same for 5 and -5 degrees.
                EXPECT_NEAR(arrows->getArrowList()[i]->getX() - before[i + 1],
                            1500 * std::cos(5 * std::numbers::pi_v<float> / 180) * span / 1000, 1e-2);
            }
        }
    }
    EXPECT_EQ(arrows->getArrowList().size(), 2u);
}

TEST_F(ArrowGroupTest, EveryFlyingArrowLeavesATrailBurstEachFrame) {
    TrackBeginEffectGroup* trails = battle->getTrackBeginEffectGroup();
    arrows->shoot(0);
    arrows->shoot(-20);
    frame();
    EXPECT_EQ(trails->getActiveTrails().size(), 2u);
    frame();
    // Two arrows over two frames make four bursts, so those of the first frame must still be
    // active.
    EXPECT_EQ(trails->getActiveTrails().size(), 4u);
}

TEST_F(ArrowGroupTest, BattleResetEmptiesTheFlightOnTheNextUpdate) {
    arrows->shoot(0);
    arrows->shoot(0);
    arrows->reset();
    // The lists are checked only after a frame, since the reset takes effect in the group's next
    // update.
    frame();
    EXPECT_TRUE(arrows->getArrowList().empty());
    EXPECT_EQ(arrows->getFreeArrows().size(), 2u);
}

TEST_F(ArrowGroupTest, RemovingOutOfRangeIsIgnored) {
    arrows->shoot(0);
    // With one arrow flying, 1 is just past the end and -1 just before the start; neither may
    // touch the list or the pool.
    arrows->removeArrow(1);
    arrows->removeArrow(-1);
    EXPECT_EQ(arrows->getArrowList().size(), 1u);
    arrows->removeArrow(0);
    EXPECT_TRUE(arrows->getArrowList().empty());
    EXPECT_EQ(arrows->getFreeArrows().size(), 1u);
}

}  // namespace
