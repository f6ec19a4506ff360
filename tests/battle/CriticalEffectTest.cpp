/*
 * Tests the critical-hit marks, which drift up and to the right for 400 ms and then go back to a
 * pool. Marks move from the free list to the active list when added and back when their life ends,
 * so later marks reuse the same units without new child nodes. Lifetimes run on the game clock,
 * which is why pausing it holds a mark in place.
 */
#include <vector>

#include "battle/CriticalEffect.h"
#include "battle/MarkLayerFixture.h"

namespace {

class CriticalEffectTest : public MarkLayerFixture<CriticalEffect> {
  protected:
    void SetUp() override {
        MarkLayerFixture::SetUp();
        marks = layer;
    }

    CriticalEffect* marks = nullptr;
};

// Both marks run out in the same update, so retiring one while the active list is being walked
// must not skip the other.
TEST_F(CriticalEffectTest, TwoMarksOfOneFrameBothRetireAfter400MsAndAreReusedByTheNextTwo) {
    marks->add(300, 200);
    marks->add(600, 400);
    // A copy of the pointers, still usable once the active list is empty because retired units are
    // kept for reuse.
    const std::vector<CriticalUnit*> first = marks->getActiveUnits();
    runFrames(19, 20);  // 380 ms
    EXPECT_EQ(marks->getActiveUnits().size(), 2u);
    frame(20);  // 400 ms
    EXPECT_TRUE(marks->getActiveUnits().empty());
    EXPECT_EQ(marks->getFreeUnits().size(), 2u);
    // Half the picture's width (160) per second to the right: 32 units in 400 ms.
    EXPECT_NEAR(first[0]->getLocalX() - 300, 32, 1e-3);
    // Half of 160 is 80 units per second, and 80 x 0.4 s = 32, wherever the mark started.
    EXPECT_NEAR(first[1]->getLocalX() - 600, 32, 1e-3);
    EXPECT_GT(first[0]->getLocalY(), 200);

    const size_t children = marks->getChildrenCount();
    marks->add(10, 10);
    marks->add(20, 20);
    // Units come back in the order they were first used, not last retired first.
    EXPECT_EQ(marks->getActiveUnits(), first);
    EXPECT_TRUE(marks->getFreeUnits().empty());
    EXPECT_EQ(marks->getChildrenCount(), children);
}

TEST_F(CriticalEffectTest, MarksStandStillWhileTheClockIsPaused) {
    marks->add(300, 200);
    runFrames(5);
    CriticalUnit* mark = marks->getActiveUnits().front();
    const vh::Vec2 where = mark->getPosition();
    Game::pause();
    // Many times the frames needed to outlive 400 ms, so a mark that ignored the pause would be
    // gone.
    runFrames(100);
    ASSERT_EQ(marks->getActiveUnits().size(), 1u);
    EXPECT_EQ(mark->getPosition(), where);
    EXPECT_TRUE(mark->isPictureShown());
}

TEST_F(CriticalEffectTest, AReservedPoolStartsThatManyMarksAtOnceWithoutMakingNewOnes) {
    marks->reservePool(3);
    const std::vector<CriticalUnit*> reserved = marks->getFreeUnits();
    ASSERT_EQ(reserved.size(), 3u);
    for (const CriticalUnit* unit : reserved) {
        EXPECT_EQ(unit->getParent(), marks);
        EXPECT_FALSE(unit->isVisible());
    }
    const size_t children = marks->getChildrenCount();
    for (int i = 0; i < 3; ++i) {
        marks->add(100 + 50 * i, 100);
    }
    // All three adds are served from the reserve, in its order.
    EXPECT_EQ(marks->getActiveUnits(), reserved);
    EXPECT_EQ(marks->getChildrenCount(), children);
    // The active marks count towards a later reservation.
    marks->reservePool(3);
    // The three active marks fill the reservation of 3, leaving nothing to create.
    EXPECT_TRUE(marks->getFreeUnits().empty());
}

}  // namespace
