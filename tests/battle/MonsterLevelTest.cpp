#include <gtest/gtest.h>

#include "battle/MonsterLevel.h"

namespace {

TEST(MonsterLevelTest, LifeAndSpeedGrowWithTheLevel) {
    const struct {
        int baseLife;
        int baseSpeed;
        int level;
        bool boss;
        int life;
        float speed;  // design units per second
    } cases[] = {
        {45, 120, 1, false, 51, 102.255f},       // the mouse
        {45, 80, 1, false, 51, 68.17f},          // the stone machine
        {45, 120, 200, false, 603, 153.0f},      // all three steps and the slope past 190
        {80, 150, 500, false, 3296, 258.1875f},  // past 400: a hundredth of life, a tenth of speed
        {800, 140, 1, true, 915, 119.2975f},     // the boss
        {800, 140, 60, true, 2692, 136.85f},     // and its own factors
        {800, 140, 150, true, 6437, 163.625f},
        {800, 140, 190, true, 10072, 175.525f},
        {800, 140, 301, true, 21108, 208.5475f},
        {800, 140, 410, true, 35050, 238.2975f},  // m = 1.1 x 1.1 x 1.1 x 1.54, b = 1.25
        {800, 140, 410, false, 28040, 238.2975f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonsterLevel::life(c.baseLife, c.level, c.boss), c.life)
            << "base " << c.baseLife << " level " << c.level << " boss " << c.boss;
        EXPECT_NEAR(MonsterLevel::speed(c.baseSpeed, c.level), c.speed, 0.001f)
            << "base " << c.baseSpeed << " level " << c.level;
    }
}

}  // namespace
