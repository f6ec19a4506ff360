/*
 * Checks that a repeated action runs its exact number of rounds, each starting where the last one
 * ended, and then leaves the node.
 */
#include <gtest/gtest.h>

#include "ActionTest.h"
#include "vh/action/CallFunc.h"
#include "vh/action/MoveBy.h"
#include "vh/action/Repeat.h"
#include "vh/action/Sequence.h"

namespace vh {
namespace {

using RepeatTest = test::ActionTest;

TEST_F(RepeatTest, RunsTheRoundsOneAfterAnotherFromWhereEachEnded) {
    Node* node = addNode();
    int rounds = 0;
    start(node, Repeat::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                CallFunc::create([&rounds] { ++rounds; }), nullptr),
                               3));
    // 0.5 s finishes the first round at x = 10 and the remaining 0.25 s covers half of the second,
    // giving 15.
    frame(750);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    EXPECT_EQ(rounds, 1);
    frame(750);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(RepeatTest, InstantActionRepeatsItsCountInOneFrame) {
    Node* node = addNode();
    int calls = 0;
    start(node, Repeat::create(CallFunc::create([&calls] { ++calls; }), 4));
    // No frame() is needed: start() already gives the action its first step, and all four calls
    // happen in it.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace vh
