#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellRun.h"

namespace {

// The title's sign-in, then share, played by the real executable against the desktop social service,
// under each of its switches; the dump's save tells whether the share went through.
TEST(SocialSwitchesTest, TheSwitchesDecideWhetherTheSignInAndTheShareGoThrough) {
    const std::string script =
        "scene 1\nframes 5\ntap 912 184\nwait 1200\ntap 912 184\nwait 1500\ndump out.json\nquit\n";
    struct Case {
        std::vector<std::string> args;
        bool shared;
        const char* logLine;  // "" = none expected
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--decline-social"}, false, ""},
        {{"--social-fail", "login"}, false, ""},
        {{"--social-fail", "graph"}, true, ""},
        {{"--social-fail", "garbled"}, true, "FBAGENT: score reply is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no switch" : c.args.back());
        ShellRun run;
        ASSERT_EQ(run.runScript(script, c.args), 0) << run.output();
        const std::string dump = run.readFile("out.json");
        ASSERT_FALSE(dump.empty());
        EXPECT_EQ(dump.find("\"noShowAdAfterShare\": true") != std::string::npos, c.shared)
            << dump.substr(0, 200);
        if (*c.logLine != '\0') {
            EXPECT_NE(run.output().find(c.logLine), std::string::npos) << run.output();
        }
    }
}

TEST(SocialSwitchesTest, AnUnknownFaultIsABadCommandLine) {
    ShellRun run;
    EXPECT_EQ(run.run({"--headless", "--social-fail", "everything"}), 2);
    EXPECT_NE(run.output().find("--social-fail"), std::string::npos);
}

}  // namespace
