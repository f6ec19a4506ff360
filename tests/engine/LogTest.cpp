/*
 * Tests the two outputs of the log: a sink, which receives lines of all levels, and the terminal
 * on stderr, which shows those at or above a set level. The fixture installs a sink that collects
 * lines, and tests of the terminal remove it first. The terminal level outlives a single test, so
 * a test that changes it has to put WARN back.
 */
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

TEST_F(LogTest, TheTerminalShowsWarningsAndErrorsByDefaultAndEveryLevelWhenLowered) {
    struct Case {
        LogLevel terminal;
        const char* expected;
    };
    // The rows fix the order of severity as debug, info, warn, error: INFO hides debug alone, and
    // ERROR hides the other three.
    const Case cases[] = {
        {LogLevel::WARN, "[warn] c\n[error] d\n"},
        {LogLevel::DEBUG, "[info] a\n[debug] b\n[warn] c\n[error] d\n"},
        {LogLevel::INFO, "[info] a\n[warn] c\n[error] d\n"},
        {LogLevel::ERROR, "[error] d\n"},
    };
    // Holds only while the tests run earlier in this process have left the level at WARN.
    EXPECT_EQ(Log::getTerminalLevel(), LogLevel::WARN) << "the default before any case changes it";
    // Removes the sink from SetUp, so that the lines go to stderr.
    Log::resetSink();
    for (const Case& c : cases) {
        Log::setTerminalLevel(c.terminal);
        testing::internal::CaptureStderr();
        log("a");
        logDebug("b");
        logWarn("c");
        logError("d");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
    Log::setTerminalLevel(LogLevel::WARN);
}

TEST_F(LogTest, ASinkReceivesEveryLevelWhateverTheTerminalLevel) {
    Log::setTerminalLevel(LogLevel::ERROR);
    testing::internal::CaptureStderr();
    log("a");
    logDebug("b");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Log::setTerminalLevel(LogLevel::WARN);
    EXPECT_EQ(lines,
              (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::INFO, "a"}, {LogLevel::DEBUG, "b"}}));
    // With a sink installed even DEBUG counts as shown, though the terminal level is WARN; once
    // the sink is gone, the terminal level decides.
    EXPECT_TRUE(Log::isShown(LogLevel::DEBUG));
    Log::resetSink();
    EXPECT_FALSE(Log::isShown(LogLevel::DEBUG));
    EXPECT_TRUE(Log::isShown(LogLevel::WARN));
}

}  // namespace
}  // namespace vh
