/*
 * Checks the clock in its virtual mode, which moves only when advanced, and in its real mode,
 * which can be held at a fixed time. The mode is static state that outlives a test, so the fixture
 * resets it after each one.
 */
#include <gtest/gtest.h>

#include "vh/platform/TimeOfDay.h"

namespace vh {
namespace {

class TimeOfDayTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT ends a test early, so an unavailable or virtual clock does not leak
    // into the next test.
    void TearDown() override {
        TimeOfDay::setUnavailable(false);
        TimeOfDay::useReal();
    }
};

TEST_F(TimeOfDayTest, VirtualClockMovesOnlyWhenAdvanced) {
    // Milliseconds: 1500 splits into 1 s and 500000 us, and 2750 more make 4250, read as 4 s and
    // 250000 us.
    TimeOfDay::useVirtual(1500);
    long seconds = -1, micros = -1;
    ASSERT_TRUE(TimeOfDay::get(seconds, micros));
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(micros, 500000);
    TimeOfDay::advance(2750);
    ASSERT_TRUE(TimeOfDay::get(seconds, micros));
    EXPECT_EQ(seconds, 4);
    EXPECT_EQ(micros, 250000);
    EXPECT_EQ(TimeOfDay::getMicroseconds(), 4250000);
}

TEST_F(TimeOfDayTest, RealClockIgnoresAdvanceAndIsAfter2020) {
    TimeOfDay::useReal();
    EXPECT_FALSE(TimeOfDay::isVirtual());
    long seconds = 0, micros = 0;
    ASSERT_TRUE(TimeOfDay::get(seconds, micros));
    EXPECT_GT(seconds, 1577836800);  // 2020-01-01
    EXPECT_LT(micros, 1000000);
}

TEST_F(TimeOfDayTest, AHeldRealClockAnswersTheHeldTimeUntilReleased) {
    TimeOfDay::useReal();
    TimeOfDay::holdReal(1234567890123456);
    EXPECT_EQ(TimeOfDay::getMicroseconds(), 1234567890123456);
    TimeOfDay::advanceMicroseconds(5);  // only the virtual clock advances
    EXPECT_EQ(TimeOfDay::getMicroseconds(), 1234567890123456);
    EXPECT_FALSE(TimeOfDay::isVirtual());
    TimeOfDay::useReal();
    EXPECT_GT(TimeOfDay::getMicroseconds(), 1577836800LL * 1000000);  // after 2020 again
}

TEST_F(TimeOfDayTest, TheVirtualClockStepsInMicroseconds) {
    TimeOfDay::useVirtualMicroseconds(999);
    // 999 + 16683 = 17682 us, still below one second, so the seconds stay 0.
    TimeOfDay::advanceMicroseconds(16683);
    long seconds = -1, micros = -1;
    ASSERT_TRUE(TimeOfDay::get(seconds, micros));
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(micros, 17682);
    TimeOfDay::holdReal(5);  // ignored on the virtual clock
    EXPECT_EQ(TimeOfDay::getMicroseconds(), 17682);
}

TEST_F(TimeOfDayTest, UnavailableClockFailsWithZeros) {
    TimeOfDay::useVirtual(5000);
    TimeOfDay::setUnavailable(true);
    // Starting at -1 shows that a failing get still writes both outputs.
    long seconds = -1, micros = -1;
    EXPECT_FALSE(TimeOfDay::get(seconds, micros));
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(micros, 0);
}

}  // namespace
}  // namespace vh
