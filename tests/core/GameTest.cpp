/*
 * Checks the static helpers of Game: the game clock, random numbers, the choice of the stage to
 * play, and distance. The clock adds the wall time between updateFrame() calls to a total, limits
 * long frames, and stands still while paused; it starts paused after a reset, so resume() has to
 * follow. Virtual time and fixed random seeds make the results repeatable. The clock and the stage
 * numbers in Param are static and outlast a test, so the tests set them up or put them back
 * themselves.
 */
#include <climits>
#include <set>
#include <vector>

#include "core/Game.h"
#include "core/Param.h"
#include "support/HeadlessFixture.h"
#include "vh/platform/Random.h"

namespace {

// The clock runs on the engine's virtual time, so every step below is exact.
class GameClockTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The order matters: a reset pauses the clock, so resuming first would leave it stopped
        // for the whole test.
        Game::resetGameTime();
        Game::resume();
    }

    // Moves the wall clock by `ms` and lets the clock advance once, as a frame does.
    static void frame(long ms) {
        vh::TimeOfDay::advance(ms);
        Game::updateFrame();
    }
};

TEST_F(GameClockTest, MillisecondsComeFromTheTimeOfDay) {
    vh::TimeOfDay::useVirtual(1234567);
    EXPECT_EQ(Game::getCurrentTimeMillis(), 1234567);
}

TEST_F(GameClockTest, UnreadableTimeOfDayGivesZeroAndALogLine) {
    vh::TimeOfDay::setUnavailable(true);
    EXPECT_EQ(Game::getCurrentTimeMillis(), 0);
    EXPECT_TRUE(hasLogLine("error in gettimeofday"));
}

TEST_F(GameClockTest, AFrameAdvancesByItsLength) {
    frame(16);
    frame(33);
    // The last span is that of the latest frame only, while the game time is the sum, 16 + 33 =
    // 49.
    EXPECT_EQ(Game::getLastSpanTime(), 33);
    EXPECT_EQ(Game::getGameTime(), 49);
}

TEST_F(GameClockTest, ATwoSecondFrameAdvancesFiftyMs) {
    // A frame counts for at most 50 ms, so a long stall does not carry the game forward by its
    // full length.
    frame(2000);
    EXPECT_EQ(Game::getLastSpanTime(), 50);
    EXPECT_EQ(Game::getGameTime(), 50);
}

TEST_F(GameClockTest, TimeSpentPausedIsNotCounted) {
    frame(16);
    Game::pause();
    // These ten seconds must be gone by the time the clock resumes. If they were carried into the
    // next frame, its span would be cut to 50 and the total would read 66, not 16 + 20 = 36.
    frame(10000);
    EXPECT_TRUE(Game::isPaused());
    EXPECT_EQ(Game::getGameTime(), 16);
    EXPECT_EQ(Game::getLastSpanTime(), 16) << "a paused clock keeps reporting its last span";
    Game::resume();
    frame(20);
    EXPECT_EQ(Game::getGameTime(), 36);
    EXPECT_EQ(Game::getLastSpanTime(), 20);
}

TEST_F(GameClockTest, ARepeatedSpanIsASecondStepOfTheSameLength) {
    frame(16);
    frame(33);
    // Adds the 33 ms of the last frame once more without looking at the wall clock: 16 + 33 + 33 =
    // 82, and the 20 ms frame after it gives 102.
    Game::repeatLastSpan();
    EXPECT_EQ(Game::getGameTime(), 82);
    EXPECT_EQ(Game::getLastSpanTime(), 33) << "the second step spans what the frame did";
    // The wall clock was not consumed twice: the next frame still spans only its own length.
    frame(20);
    EXPECT_EQ(Game::getGameTime(), 102);
    EXPECT_EQ(Game::getLastSpanTime(), 20);
}

TEST_F(GameClockTest, NoRepeatedSpanWhilePaused) {
    frame(16);
    Game::pause();
    Game::repeatLastSpan();
    EXPECT_EQ(Game::getGameTime(), 16);
}

TEST_F(GameClockTest, ResetStopsTheClockWithAZeroSpan) {
    frame(40);
    // The argument is the time the clock starts from. It stays at 500 through the next frame
    // because the reset also pauses the clock.
    Game::resetGameTime(500);
    EXPECT_TRUE(Game::isPaused());
    EXPECT_FALSE(Game::isStarted());
    EXPECT_EQ(Game::getGameTime(), 500);
    EXPECT_EQ(Game::getLastSpanTime(), 0);
    frame(16);
    EXPECT_EQ(Game::getGameTime(), 500);
    Game::resetGameTime();
    EXPECT_EQ(Game::getGameTime(), 0);
}

TEST_F(GameClockTest, ResumeAndStartMarkTheGameStarted) {
    // SetUp() has already resumed the clock, which marks the game as started, so that state is
    // cleared first. start() then sets only the mark, and resume() is what lets time run.
    Game::resetGameTime();
    Game::start();
    EXPECT_TRUE(Game::isStarted());
    EXPECT_TRUE(Game::isPaused());
    Game::resume();
    EXPECT_FALSE(Game::isPaused());
}

TEST_F(GameClockTest, ANegativeDeltaIsAddedUnchanged) {
    // Steps the wall clock back by 10 ms. The total becomes -10 internally and reads as 0, and the
    // 30 ms frame below then brings it to 20. Had the negative step been dropped, the result would
    // be 30.
    vh::TimeOfDay::useVirtual(START_MS - 10);
    Game::updateFrame();
    EXPECT_EQ(Game::getGameTime(), 0) << "negative game time reads as 0";
    EXPECT_EQ(Game::getLastSpanTime(), 0) << "a negative span reads as 0";
    frame(30);
    EXPECT_EQ(Game::getGameTime(), 20);
}

TEST_F(GameClockTest, TheClockRunsOnAcrossTheWrapOfTheMillisecondCounter) {
    // Five ms below the largest int, so a 10 ms frame passes it and the 32-bit time turns
    // negative. The difference between the two readings must still come out as 10.
    vh::TimeOfDay::useVirtual(static_cast<long>(INT_MAX) - 5);
    // Starts the clock again after the jump, so that the jump itself is not measured as a frame.
    Game::resetGameTime();
    Game::resume();
    frame(10);
    EXPECT_LT(Game::getCurrentTimeMillis(), 0) << "the 32-bit counter wrapped";
    EXPECT_EQ(Game::getLastSpanTime(), 10);
    EXPECT_EQ(Game::getGameTime(), 10);
}

using GameRandomTest = HeadlessFixture;

TEST_F(GameRandomTest, CallsInOneMillisecondAreIndependentAndASeedRepeatsThem) {
    vh::seedRandom(11);
    std::vector<int> first;
    // Time stands still in this loop, so a generator that depended on the clock alone would repeat
    // one value. With 50 draws from a million, even a single repeat is unlikely, which makes more
    // than 45 different values a loose bound.
    for (int i = 0; i < 50; ++i) {
        first.push_back(Game::getRandom(1000000));
    }
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 45u)
        << "no clock moved, yet the draws differ";
    vh::seedRandom(11);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Game::getRandom(1000000), first[i]) << i;
    }
    vh::seedRandom(12);
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        same += Game::getRandom(1000000) == first[i];
    }
    EXPECT_LT(same, 3) << "another seed, another sequence";
}

TEST_F(GameRandomTest, EvenlySpacedFramesGiveEveryValueAboutEquallyOften) {
    // One draw per 16 ms frame of virtual time, as a battle makes them; chi-square with n - 1 degrees of
    // freedom against a bound well above its 99.9 % point.
    const struct {
        int n;
        double bound;
    } cases[] = {{2, 10.8}, {4, 16.3}, {6, 20.5}, {9, 26.1}, {1000, 1143}};
    for (const auto& c : cases) {
        // A fixed seed makes the outcome the same on every run, so the bound cannot fail now and
        // then by chance.
        vh::seedRandom(5);
        std::vector<int> counts(c.n, 0);
        // Gives each value an expected count of 200; for n = 4 that is 800 draws.
        const int draws = 200 * c.n;
        for (int i = 0; i < draws; ++i) {
            vh::TimeOfDay::advance(16);
            // The draw is used directly as an index, so it has to lie from 0 to n - 1.
            ++counts[Game::getRandom(c.n)];
        }
        double chiSquare = 0;
        const double expected = static_cast<double>(draws) / c.n;
        for (int count : counts) {
            // A value drawn 210 times where 200 are expected adds 10 * 10 / 200 = 0.5.
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        EXPECT_LT(chiSquare, c.bound) << "n " << c.n;
    }
}

TEST_F(GameRandomTest, ValuesStayInRange) {
    for (int n : {1, 2, 10, 1000}) {
        for (int ms = 0; ms < 200; ++ms) {
            vh::TimeOfDay::advance(1);
            int value = Game::getRandom(n);
            ASSERT_GE(value, 0) << "n " << n;
            ASSERT_LT(value, n) << "n " << n;
        }
    }
}

TEST_F(GameRandomTest, DifferentMillisecondsGiveDifferentValues) {
    int first = Game::getRandom(1000000);
    bool changed = false;
    // Another draw can equal the first by chance, so up to five are tried and one that differs is
    // enough.
    for (int ms = 0; ms < 5 && !changed; ++ms) {
        vh::TimeOfDay::advance(1);
        changed = Game::getRandom(1000000) != first;
    }
    EXPECT_TRUE(changed);
}

TEST_F(GameRandomTest, NonPositiveRangeGivesZero) {
    EXPECT_EQ(Game::getRandom(0), 0);
    EXPECT_EQ(Game::getRandom(-5), 0);
}

TEST(GamePlayedStageTest, AReplayStageWinsOverTheProgressStage) {
    // A playstage of 0 means that no replay is chosen, and the progress stage counts. A replay
    // stage may be above the progress stage, as with 1 and 40, and if both are 0 the result is
    // stage 1.
    const struct {
        int stage, playstage, played;
    } cases[] = {{12, 0, 12}, {12, 3, 3}, {1, 40, 40}, {0, 0, 1}};
    for (const auto& c : cases) {
        Param::stage = c.stage;
        Param::playstage = c.playstage;
        EXPECT_EQ(Game::getPlayedStage(), c.played) << "stage " << c.stage << " playstage " << c.playstage;
    }
    // There is no fixture here to reset Param, so the test clears what it changed for those that
    // follow.
    Param::stage = Param::playstage = 0;
}

// Below 1 there is no design; above MAX_STAGE the level formulas would leave int.
TEST(GamePlayedStageTest, TheStageIsBroughtIntoThePlayableRange) {
    // A playstage of -3 still counts as a chosen replay because it is not 0, so it is raised to 1
    // instead of giving way to stage 12. MAX_STAGE itself is playable, and one above it falls back
    // to it.
    const struct {
        int stage, playstage, played;
    } cases[] = {{0, 0, 1},
                 {-5, 0, 1},
                 {INT_MIN, 0, 1},
                 {12, -3, 1},
                 {240, 0, 240},
                 {241, 0, 241},
                 {100000, 0, 100000},
                 {Game::MAX_STAGE, 0, Game::MAX_STAGE},
                 {Game::MAX_STAGE + 1, 0, Game::MAX_STAGE},
                 {INT_MAX, 0, Game::MAX_STAGE},
                 {1, INT_MAX, Game::MAX_STAGE}};
    for (const auto& c : cases) {
        Param::stage = c.stage;
        Param::playstage = c.playstage;
        EXPECT_EQ(Game::getPlayedStage(), c.played) << "stage " << c.stage << " playstage " << c.playstage;
    }
    Param::stage = Param::playstage = 0;
}

TEST(GameDistanceTest, IsEuclidean) {
    struct Case {
        float x1, y1, x2, y2, expected;
    };
    // In the last row the differences are 6 and 8, so the distance is the root of 36 + 64, which
    // is 10.
    const Case cases[] = {
        {0, 0, 3, 4, 5},
        {1, 1, 1, 1, 0},
        {-2, 0, 2, 0, 4},
        {10, -3, 4, 5, 10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Game::distance(c.x1, c.y1, c.x2, c.y2), c.expected);
    }
}

}  // namespace
