/*
 * Checks that a failed VH_ASSERT logs two lines, the message and then the place, and lets the
 * program carry on; a log sink collects the lines for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vh/base/Assert.h"
#include "vh/base/Log.h"

namespace vh {
namespace {

class AssertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setSink([this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    void TearDown() override { Log::resetSink(); }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

void checkTwice(int value) {
    VH_ASSERT(value > 0, "value must be positive");
}

TEST_F(AssertTest, FailedCheckLogsTheMessageAndThePlaceAndCarriesOn) {
    checkTwice(5);
    EXPECT_TRUE(lines.empty());
    checkTwice(-1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(LogLevel::INFO, std::string("Assert failed: value must be positive")));
    EXPECT_EQ(lines[1].first, LogLevel::ERROR);
    // The text compared stops before the line number, so moving checkTwice within the file does
    // not break the test.
    EXPECT_NE(lines[1].second.find("AssertTest.cpp function:checkTwice line:"), std::string::npos);
}

}  // namespace
}  // namespace vh
