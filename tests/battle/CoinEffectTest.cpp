/*
 * Tests the coin marks that show the money of a kill: their rise and lifetime, the pause, the
 * reuse of retired marks and the picture drawn in a real battle. Adding a mark takes a unit from
 * the free list, or makes one if the list is empty, and puts it on the active list. Frames count
 * its life down until it returns to the free list, so a unit pointer stays usable after the mark
 * has gone.
 */
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CoinEffect.h"
#include "battle/MarkLayerFixture.h"
#include "battle/Panel.h"

namespace {

class CoinEffectTest : public MarkLayerFixture<CoinEffect> {
  protected:
    void SetUp() override {
        MarkLayerFixture::SetUp();
        coins = layer;
    }

    CoinEffect* coins = nullptr;
};

TEST_F(CoinEffectTest, ACoinShowsFromTheNextUpdateRisesAbout18UnitsAndRetiresAfter600Ms) {
    coins->add(500, 300, 12, false);
    ASSERT_EQ(coins->getActiveUnits().size(), 1u);
    CoinUnit* coin = coins->getActiveUnits().front();
    EXPECT_EQ(coin->getAmount(), 12);
    // The mark is active at once, but its picture waits for the first update.
    EXPECT_FALSE(coin->isPictureShown());
    EXPECT_EQ(coin->getPosition(), vh::Vec2(500, 300));
    runFrames(29, 20);  // 580 ms
    ASSERT_EQ(coins->getActiveUnits().size(), 1u);
    EXPECT_TRUE(coin->isPictureShown());
    frame(20);  // 600 ms
    EXPECT_TRUE(coins->getActiveUnits().empty());
    EXPECT_FALSE(coin->isVisible());
    // Rise = 40 x sum(life x 20) / 400000 over lives 580, 560, ..., 0.
    EXPECT_NEAR(coin->getLocalY() - 300, 17.4f, 1e-3);
    // The lives sum to 20 x 435 = 8700, and 8700 x 20 x 40 / 400000 gives the rise of 17.4. The
    // sideways position does not change.
    EXPECT_FLOAT_EQ(coin->getLocalX(), 500);
}

TEST_F(CoinEffectTest, MarksStandStillWhileTheClockIsPaused) {
    coins->add(500, 300, 3, false);
    runFrames(5);
    CoinUnit* coin = coins->getActiveUnits().front();
    const vh::Vec2 where = coin->getPosition();
    const int life = coin->getLife();
    Game::pause();
    // Far more frames than a coin lives for: without the pause it would have retired long before
    // the end.
    runFrames(100);
    ASSERT_EQ(coins->getActiveUnits().size(), 1u);
    EXPECT_EQ(coin->getPosition(), where);
    EXPECT_EQ(coin->getLife(), life);
}

TEST_F(CoinEffectTest, AComboCoinIsTwiceAsLargeAndAReusedCoinTakesItsNewScale) {
    coins->add(100, 100, 40, true);
    CoinUnit* coin = coins->getActiveUnits().front();
    EXPECT_FLOAT_EQ(coin->getScale(), 2);
    // 31 frames of 20 ms are 620 ms, past the 600 ms life, so the coin is back on the free list
    // before the next add.
    runFrames(31, 20);
    ASSERT_EQ(coins->getFreeUnits().size(), 1u);
    coins->add(200, 150, 3, false);
    ASSERT_EQ(coins->getActiveUnits().size(), 1u);
    EXPECT_EQ(coins->getActiveUnits().front(), coin);
    EXPECT_TRUE(coins->getFreeUnits().empty());
    // A reused unit still carries the state of its last use, so scale, amount, life, position and
    // visibility must all be set again, and its picture hidden until the next update.
    EXPECT_FLOAT_EQ(coin->getScale(), 1);
    EXPECT_EQ(coin->getAmount(), 3);
    EXPECT_EQ(coin->getLife(), CoinUnit::LIFE_MS);
    EXPECT_EQ(coin->getPosition(), vh::Vec2(200, 150));
    EXPECT_TRUE(coin->isVisible());
    EXPECT_FALSE(coin->isPictureShown());
}

class CoinMarkScreenshotTest : public BattleFixture {};

TEST_F(CoinMarkScreenshotTest, ACoinMarkIsDrawnWhereTheKillWas) {
    useSoftwareRenderer();
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    // The HUD's announcement and wave marker move on their own; these pictures are about the coin mark.
    battle->getPanel()->setVisible(false);
    frame();
    const vh::Image before = lastFrame("coin_mark_before");
    battle->getCoinEffect()->add(500, 300, 12, false);
    runFrames(3);
    const vh::Image after = lastFrame("coin_mark");
    // The coin (20 units wide at scale 0.5) at x 500 and the amount to its right, just above y 300;
    // rows count from the top.
    const int left = 480, right = 580, top = 768 - 330, bottom = 768 - 280;
    // Counted from the top, heights 280 to 330 become rows 438 to 488.
    const int insideMark = changedPixels(before, after, left, top, right, bottom);
    EXPECT_GT(insideMark, 100);
    // The whole screen has no more changed pixels than the mark's rectangle, so nothing else moved
    // or was drawn between the two pictures.
    EXPECT_EQ(changedPixels(before, after, 0, 0, 1024, 768), insideMark);
}

TEST_F(CoinEffectTest, AReservedPoolStartsThatManyMarksAtOnceWithoutMakingNewOnes) {
    coins->reservePool(3);
    // A copy of the list, because the adds below empty the free list itself.
    const std::vector<CoinUnit*> reserved = coins->getFreeUnits();
    ASSERT_EQ(reserved.size(), 3u);
    for (const CoinUnit* unit : reserved) {
        EXPECT_EQ(unit->getParent(), coins);
        EXPECT_FALSE(unit->isVisible());
    }
    const size_t children = coins->getChildrenCount();
    for (int i = 0; i < 3; ++i) {
        coins->add(100 + 50 * i, 100, 5, false);
    }
    // Comparing the lists also fixes the order: the unit reserved first is used first.
    EXPECT_EQ(coins->getActiveUnits(), reserved);
    EXPECT_EQ(coins->getChildrenCount(), children);
    // The active marks count towards a later reservation.
    coins->reservePool(3);
    // A reservation is a total and not an addition: three active marks already satisfy it, so no
    // spare is made.
    EXPECT_TRUE(coins->getFreeUnits().empty());
}

}  // namespace
