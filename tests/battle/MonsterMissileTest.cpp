/*
 * Steps a thrown stone through its flight and blast, with no monster or wall involved. A missile
 * gets its frame counts from reset, is thrown by launch and then moved by update, whose true
 * result marks the single frame of the strike. From there x is held at IMPACT_X and further
 * updates play the impact frames until nothing is out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/MonsterMissile.h"

namespace {

constexpr MonsterMissile::Launch STRAIGHT{0.5f, 0.5f, 0.5f, 0.1f, false};
constexpr MonsterMissile::Launch ARC{0.5f, 0.5f, 0.5f, 0.5f / 1.3f, true};

// A bird's stone: 1 flight frame, 9 impact frames.
MonsterMissile launched(const MonsterMissile::Launch& how, float x = 300, float y = 200) {
    MonsterMissile missile;
    missile.reset(1, 9);
    missile.launch(how, x, y, 101, 51);
    return missile;
}

TEST(MonsterMissileTest, NoMissileIsOutUntilOneIsThrown) {
    MonsterMissile missile;
    missile.reset(1, 9);
    EXPECT_FALSE(missile.isOut());
    EXPECT_FALSE(missile.update(16));
    EXPECT_FALSE(missile.isOut());
}

TEST(MonsterMissileTest, AStraightStoneStartsAtWholeUnitsAndDescendsAtItsSpeed) {
    MonsterMissile missile = launched(STRAIGHT);
    EXPECT_EQ(missile.getX(), 350);  // 300 + 0.5 x 101, truncated
    EXPECT_EQ(missile.getY(), 225);
    EXPECT_FLOAT_EQ(missile.getAngle(), std::atan(0.1f / 0.5f));
    EXPECT_FALSE(missile.update(20));
    EXPECT_EQ(missile.getX(), 340);
    EXPECT_EQ(missile.getY(), 223);
    EXPECT_TRUE(missile.isInFlight());
}

TEST(MonsterMissileTest, AnArcRisesThenFalls) {
    MonsterMissile missile = launched(ARC, 650, 250);
    const float startY = missile.getY();
    float highest = startY;
    float lastY = startY;
    bool falling = false;
    while (missile.getX() > MonsterMissile::IMPACT_X) {
        missile.update(16);
        highest = std::max(highest, missile.getY());
        // Once set, falling stays set, so a rise anywhere later in the arc fails the next check.
        falling = falling || missile.getY() < lastY;
        EXPECT_FALSE(falling && missile.getY() > lastY) << "it rises again at x " << missile.getX();
        lastY = missile.getY();
    }
    EXPECT_GT(highest, startY + 50);
    EXPECT_TRUE(falling);
    EXPECT_LT(missile.getAngle(), 0);  // heading down at the end
}

TEST(MonsterMissileTest, ItStrikesTheWallOnceThenShowsItsBlastAndIsGone) {
    MonsterMissile missile = launched(STRAIGHT, 100, 200);  // starts at x 150
    int strikes = 0;
    int frames = 0;
    while (missile.getX() > MonsterMissile::IMPACT_X) {
        strikes += missile.update(16) ? 1 : 0;
        ++frames;
    }
    EXPECT_EQ(strikes, 1);
    // Six frames of 16 ms bring x to 102; the seventh would pass IMPACT_X, so x is held there.
    EXPECT_EQ(frames, 7);  // 50 units at 0.5 per ms
    EXPECT_EQ(missile.getX(), MonsterMissile::IMPACT_X);
    // The nine impact frames, 80 ms each, follow the flight frame.
    EXPECT_FALSE(missile.update(80));
    EXPECT_EQ(missile.getFrameIndex(), 2);
    EXPECT_FALSE(missile.isInFlight());
    // With 80 ms already used, this loop takes the blast to 704 ms and the update after it to 720,
    // nine times 80.
    for (int t = 80; t < 720 - 16; t += 16) {
        EXPECT_FALSE(missile.update(16));
        EXPECT_TRUE(missile.isOut()) << t;
        EXPECT_LT(missile.getFrameIndex(), 10);
    }
    EXPECT_FALSE(missile.update(16));
    EXPECT_FALSE(missile.isOut());
}

TEST(MonsterMissileTest, ANewThrowReplacesAStoneStillOut) {
    MonsterMissile missile = launched(STRAIGHT);
    // After 200 ms the stone is at x 250, still flying; launch alone has to restart it, with no
    // reset between.
    missile.update(200);
    missile.launch(STRAIGHT, 300, 200, 101, 51);
    EXPECT_EQ(missile.getX(), 350);
    EXPECT_EQ(missile.getFrameIndex(), 0);
}

}  // namespace
