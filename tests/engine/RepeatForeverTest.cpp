/*
 * Runs a timed and a partly instant action endlessly and checks that frames longer than a round
 * lose no time.
 */
#include <gtest/gtest.h>

#include "ActionTest.h"
#include "vh/action/CallFunc.h"
#include "vh/action/DelayTime.h"
#include "vh/action/RepeatForever.h"
#include "vh/action/RotateBy.h"
#include "vh/action/Sequence.h"

namespace vh {
namespace {

using RepeatForeverTest = test::ActionTest;

TEST_F(RepeatForeverTest, KeepsGoingAndCarriesTheOvershootIntoTheNextRound) {
    Node* node = addNode();
    int ticks = 0;
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    start(node, RepeatForever::create(Sequence::create(DelayTime::create(0.25f),
                                                       CallFunc::create([&ticks] { ++ticks; }), nullptr)));
    // Each 0.5 s frame spans two 0.25 s rounds, so the 10 ticks need the time left after one round
    // to start the next. The rotation crosses its 1 s rounds the same way: 2.5 s * 90 = 225
    // degrees.
    for (int i = 0; i < 5; ++i) {
        frame(500);
    }
    EXPECT_NEAR(node->getRotation(), 225, 1e-3f);
    EXPECT_EQ(ticks, 10);  // 2.5 s of 0.25 s rounds
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace vh
