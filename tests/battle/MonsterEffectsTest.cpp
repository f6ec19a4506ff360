#include <gtest/gtest.h>

#include <vector>

#include "battle/MonsterEffects.h"

namespace {

constexpr int SHOCK_FRAMES = 4;

// Game times (ms) at which burn ticks land over `ms` of 16 ms frames starting at game time `start`.
std::vector<int> burnTicks(MonsterEffects& effects, int start, int ms, bool canBurn = true) {
    std::vector<int> ticks;
    for (int now = start; now < start + ms; now += 16) {
        if (effects.update(16, now, SHOCK_FRAMES, canBurn)) {
            ticks.push_back(now);
        }
    }
    return ticks;
}

TEST(MonsterEffectsTest, ABurnTicksOncePerOverlayLoopWhileItLastsAndNeverWhileDying) {
    MonsterEffects effects;
    effects.burn(2000, 7);
    // The loop is 6 frames of 80 ms; a tick is armed on frame 0 and lands on frame 5 (400..479 ms).
    const std::vector<int> ticks = burnTicks(effects, 0, 2400);
    EXPECT_EQ(ticks, (std::vector<int>{400, 880, 1360, 1840}));
    EXPECT_FALSE(effects.isBurning());

    MonsterEffects dying;
    dying.burn(2000, 7);
    EXPECT_TRUE(burnTicks(dying, 0, 2400, false).empty());
}

TEST(MonsterEffectsTest, ATickOfNoDamageStillLandsAndATickNeedsItsLoopArmed) {
    MonsterEffects effects;
    effects.burn(1000, 0);
    EXPECT_EQ(effects.update(16, 0, SHOCK_FRAMES, true), std::nullopt);  // arms on frame 0
    EXPECT_EQ(effects.update(16, 400, SHOCK_FRAMES, true), 0);

    MonsterEffects lateStart;
    lateStart.burn(1000, 5);
    // Starting on frame 5 of a loop, nothing was armed yet: the first tick comes a loop later.
    EXPECT_EQ(lateStart.update(16, 400, SHOCK_FRAMES, true), std::nullopt);
    EXPECT_EQ(lateStart.update(16, 480, SHOCK_FRAMES, true), std::nullopt);
    EXPECT_EQ(lateStart.update(16, 880, SHOCK_FRAMES, true), 5);
}

TEST(MonsterEffectsTest, AShockHalvesThePaceFromTheNextUpdateForItsLength) {
    MonsterEffects effects;
    effects.shock(32);
    EXPECT_EQ(effects.getShockFactor(), 1);
    effects.update(16, 0, SHOCK_FRAMES, true);
    EXPECT_EQ(effects.getShockFactor(), MonsterEffects::SHOCK_FACTOR);
    effects.update(16, 16, SHOCK_FRAMES, true);
    EXPECT_EQ(effects.getShockFactor(), MonsterEffects::SHOCK_FACTOR);  // the frame it ran out in
    EXPECT_FALSE(effects.isShocked());
    effects.update(16, 32, SHOCK_FRAMES, true);
    EXPECT_EQ(effects.getShockFactor(), 1);
}

TEST(MonsterEffectsTest, TheLavaCellHeldIsTheOnlyOneThatReleasesAndItsFactorGoesWithIt) {
    MonsterEffects effects;
    EXPECT_TRUE(effects.enterRiver(0.8f, 1, 2));
    EXPECT_FALSE(effects.enterRiver(0.5f, 3, 4));
    EXPECT_EQ(effects.getRiverFactor(), 0.8f);
    EXPECT_TRUE(effects.showsBurn());
    EXPECT_FALSE(effects.leaveRiver(3, 4));
    EXPECT_TRUE(effects.isInRiver());
    EXPECT_TRUE(effects.leaveRiver(1, 2));
    EXPECT_EQ(effects.getRiverFactor(), 1);
    EXPECT_FALSE(effects.leaveRiver(1, 2));
}

TEST(MonsterEffectsTest, AHoldLastsUntilLetGoAndTheSparkCountsItsFramesFromTheStart) {
    MonsterEffects effects;
    effects.hold(1000);
    burnTicks(effects, 0, 5000);
    EXPECT_TRUE(effects.isHeld());
    effects.hold(0);
    EXPECT_FALSE(effects.isHeld());

    effects.startSpark();
    for (int now = 0; now < 160; now += 16) {
        effects.update(16, now, SHOCK_FRAMES, true);
    }
    EXPECT_EQ(effects.getSparkFrame(), 2);  // 160 ms of 80 ms frames
    effects.startSpark();
    EXPECT_EQ(effects.getSparkFrame(), 0);
    effects.stopSpark();
    EXPECT_FALSE(effects.isSparkRunning());
}

}  // namespace
