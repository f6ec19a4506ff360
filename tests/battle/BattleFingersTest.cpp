/*
 * Follows several fingers through press, move and lift in one long sequence, where later checks
 * depend on the earlier steps. A finger keeps the owner given at its press wherever it moves, and
 * of the fingers held by the bow, the one pressed last sets the aim.
 */
#include <gtest/gtest.h>

#include "battle/BattleFingers.h"

namespace {

using Owner = BattleFingers::Owner;

TEST(BattleFingersTest, EachFingerKeepsItsOwnerAndTheLatestBowFingerAims) {
    BattleFingers fingers;
    EXPECT_EQ(fingers.getAimingFinger(), -1);
    EXPECT_FALSE(fingers.hasOwnedFinger());
    fingers.press(0, Owner::NONE, vh::Vec2(1, 1));
    // A finger pressed with owner NONE does not count as owned.
    EXPECT_FALSE(fingers.hasOwnedFinger());
    fingers.press(1, Owner::BOW, vh::Vec2(500, 300));
    fingers.press(2, Owner::HUD, vh::Vec2(272, 50));
    fingers.press(3, Owner::BOW, vh::Vec2(700, 500));
    EXPECT_TRUE(fingers.isHeldBy(Owner::HUD));
    EXPECT_FALSE(fingers.isHeldBy(Owner::START_WINDOW));
    EXPECT_EQ(fingers.move(2, vh::Vec2(400, 300)), Owner::HUD);
    // Moving an older bow finger does not take the aim from finger 3, but its new place is
    // remembered for when finger 3 lifts.
    EXPECT_EQ(fingers.move(1, vh::Vec2(520, 320)), Owner::BOW);
    EXPECT_EQ(fingers.move(9, vh::Vec2(5, 5)), Owner::NONE) << "a finger never down";
    EXPECT_EQ(fingers.getAimingFinger(), 3);
    EXPECT_EQ(fingers.getAim(), vh::Vec2(700, 500));
    EXPECT_EQ(fingers.lift(3), Owner::BOW);
    EXPECT_EQ(fingers.getAimingFinger(), 1);
    EXPECT_EQ(fingers.getAim(), vh::Vec2(520, 320)) << "where the earlier finger is now";
    EXPECT_EQ(fingers.lift(3), Owner::NONE) << "lifted twice";
    fingers.press(2, Owner::BOW, vh::Vec2(600, 200));  // down again without a lift: taken again
    EXPECT_FALSE(fingers.isHeldBy(Owner::HUD));
    EXPECT_EQ(fingers.getAimingFinger(), 2);
    EXPECT_EQ(fingers.lift(2), Owner::BOW);
    EXPECT_EQ(fingers.lift(1), Owner::BOW);
    EXPECT_EQ(fingers.getAimingFinger(), -1);
    // Finger 0 was down without an owner, so its lift gives the same answer as that of an unknown
    // finger.
    EXPECT_EQ(fingers.lift(0), Owner::NONE);
    EXPECT_FALSE(fingers.hasOwnedFinger());
}

}  // namespace
