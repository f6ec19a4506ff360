#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vh/base/Log.h"

namespace vh {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setSink([this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    void TearDown() override { Log::resetSink(); }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(LogTest, LogFunctionsFormatOneLineAtTheirLevel) {
    log("a %d", 1);
    logDebug("b %s", "x");
    logWarn("c");
    logError("d %.1f", 2.5);
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::INFO, "a 1"},
                                                                    {LogLevel::DEBUG, "b x"},
                                                                    {LogLevel::WARN, "c"},
                                                                    {LogLevel::ERROR, "d 2.5"}}));
}

TEST_F(LogTest, ResetSinkStopsTheCapture) {
    Log::resetSink();
    testing::internal::CaptureStderr();
    logWarn("to stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warn] to stderr\n");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vh
