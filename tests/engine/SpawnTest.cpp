/*
 * Checks that a spawn runs its parts side by side and lasts as long as the longest of them.
 */
#include <gtest/gtest.h>

#include "ActionTest.h"
#include "vh/action/FadeOut.h"
#include "vh/action/MoveTo.h"
#include "vh/action/ScaleTo.h"
#include "vh/action/Spawn.h"

namespace vh {
namespace {

using SpawnTest = test::ActionTest;

TEST_F(SpawnTest, RunsPartsTogetherForTheLongestDuration) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create(ScaleTo::create(2.0f, 1.5f), FadeOut::create(2.0f),
                                 MoveTo::create(1.0f, Vec2(10, 0)), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);
    start(node, spawn);
    // Halfway through, the scale is 1 + 0.5 / 2 = 1.25. The 1 second move is already complete, but
    // the spawn keeps running for the other two parts.
    frame(1000);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getScale(), 1.25f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frame(1000);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace vh
