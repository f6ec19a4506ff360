#include <gtest/gtest.h>

#include "alloc/AllocationCounter.h"
#include "battle/BattleFixture.h"
#include "battle/BattlePhase.h"
#include "battle/MainGameScene.h"
#include "data/ItemLevel.h"

namespace {

// A level-30 battle with a finger held on the field (the archer shooting volleys at strong skill levels)
// and a wall at the top of its research, so it keeps running: after the first waves are in, a frame
// with the null renderer allocates nothing. The counted frames still see new monsters, hits, kills,
// coin marks, trails and the counters changing. To see where an allocation comes from:
//   VH_ALLOC_TRACE=20 build/default/bench/FrameAllocBench --benchmark_filter=/0 2>&1 | c++filt
class SteadyBattleFrameTest : public BattleFixture {
  protected:
    static constexpr int STAGE = 30;
    static constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time
    static constexpr int FRAMES_COUNTED = 600;
    static constexpr int SKILL_LEVEL = 20;
};

TEST_F(SteadyBattleFrameTest, ARunningBattleFrameAllocatesNothing) {
    Param::stage = STAGE;
    ItemLevel::initLevel(ItemLevel::WALL, ItemLevel::WALL_MAX);
    for (const int skill : {ItemLevel::STRENGTH, ItemLevel::AGILITY, ItemLevel::MULTI_ARROW}) {
        ItemLevel::initLevel(skill, SKILL_LEVEL);
    }
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    touch(vh::TouchPhase::BEGAN, 500, 300);
    runFrames(WARM_UP_FRAMES);
    ASSERT_EQ(battle->getPhase(), BattlePhase::RUNNING);
    const int killsBefore = Param::stagekills;

    int allocatingFrames = 0;
    long allocations = 0;
    for (int i = 0; i < FRAMES_COUNTED; ++i) {
        const long before = AllocationCounter::count();
        runFrames(1);
        const long made = AllocationCounter::count() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
    }

    ASSERT_EQ(battle->getPhase(), BattlePhase::RUNNING);
    EXPECT_GT(Param::stagekills, killsBefore) << "the counted frames should hold kills";
    EXPECT_EQ(allocations, 0) << allocatingFrames << " of " << FRAMES_COUNTED << " frames allocated";
}

}  // namespace
