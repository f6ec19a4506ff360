/*
 * Checks the shared random generator: equal seeds repeat a sequence, values spread evenly over [0,
 * 1), and a seed plus a draw count restore a position. The generator is global state, so each test
 * seeds it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vh/platform/Random.h"

namespace vh {
namespace {

std::vector<float> draw(int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(random01());
    }
    return values;
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    seedRandom(42);
    std::vector<float> first = draw(100);
    seedRandom(42);
    EXPECT_EQ(draw(100), first);
    seedRandom(43);
    EXPECT_NE(draw(100), first);
}

TEST(RandomTest, ValuesStayInTheHalfOpenUnitIntervalAndSpreadOverIt) {
    seedRandom(7);
    int buckets[10] = {};
    for (float v : draw(100000)) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // The two asserts above keep the index within 0..9. The 600 allowed below is over six
        // standard deviations, as sqrt(100000 * 0.1 * 0.9) is about 95.
        ++buckets[static_cast<int>(v * 10)];
    }
    for (int count : buckets) {
        EXPECT_NEAR(count, 10000, 600);
    }
}

TEST(RandomTest, TheSeedAndTheDrawCountPutTheSequenceBackWhereItWas) {
    seedRandom(9);
    draw(37);
    for (int i = 0; i < 20; ++i) {
        randomBelow(3000000000u);  // redraws now and then: each raw draw counts
    }
    const unsigned long long taken = randomDrawCount();
    // 37 draws plus at least one for each of the 20 bounded numbers.
    EXPECT_GE(taken, 57u);
    const std::vector<float> next = draw(50);

    seedRandom(9);
    EXPECT_EQ(randomDrawCount(), 0u);
    skipRandom(taken);
    EXPECT_EQ(randomDrawCount(), taken);
    EXPECT_EQ(draw(50), next);
}

}  // namespace
}  // namespace vh
