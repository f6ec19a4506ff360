#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

bool parse(const std::vector<const char*>& args, ShellOptions& options, std::string& error) {
    std::vector<const char*> argv = {"volleyhold"};
    argv.insert(argv.end(), args.begin(), args.end());
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLineTest, GoodOptionsSetTheirFields) {
    struct Case {
        std::vector<const char*> args;
        std::function<bool(const ShellOptions&)> holds;
    };
    const std::vector<Case> cases = {
        {{"--window", "1280x720"},
         [](const ShellOptions& o) { return o.windowWidth == 1280 && o.windowHeight == 720; }},
        {{"--lang", "zh"},
         [](const ShellOptions& o) { return o.language == ShellOptions::Language::CHINESE; }},
        {{"--headless", "--renderer", "null"},
         [](const ShellOptions& o) {
             return o.headless && o.renderer == ShellOptions::Renderer::NULL_RENDERER;
         }},
        {{"--frame-ms", "33"}, [](const ShellOptions& o) { return o.frameMs == 33; }},
        {{"--seed", "4294967295"},
         [](const ShellOptions& o) { return o.seedChosen && o.seed == 4294967295u; }},
        {{"--frames", "10", "--dump", "d.json"},
         [](const ShellOptions& o) { return o.frameLimit == 10 && o.dumpFile == "d.json"; }},
        {{"--decline-purchases", "--autoplay"},
         [](const ShellOptions& o) { return o.declinePurchases && o.autoplay; }},
        {{"--debug-scene", "showcase"}, [](const ShellOptions& o) { return o.debugScene == "showcase"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        ShellOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        EXPECT_TRUE(c.holds(options));
    }
}

TEST(CommandLineTest, BadOptionsAreRefusedWithAMessageNamingThem) {
    const std::vector<std::vector<const char*>> cases = {
        {"--window", "1280"},      {"--window", "0x600"},
        {"--window", "800x600x2"}, {"--lang", "fr"},
        {"--renderer", "opengl"},  {"--frame-ms", "0"},
        {"--frame-ms", "16ms"},    {"--seed", "-1"},
        {"--frames", "0"},         {"--dump"},
        {"--volume", "3"},         {"--debug-scene", "title"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error));
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST(CommandLineTest, TheBalanceOptionsPointToTheBalanceProgram) {
    for (const char* moved : {"--campaign", "--sweep", "--levels", "--jobs", "--tries", "--report"}) {
        SCOPED_TRACE(moved);
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(parse({moved, "1..3"}, options, error));
        EXPECT_NE(error.find(std::string("volleyhold-balance ") + moved), std::string::npos) << error;
    }
}

}  // namespace
