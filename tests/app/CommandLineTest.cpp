/*
 * Tests the command line at two levels. Most tests call CommandLine::parse in this process through
 * the local parse helper and look at the ShellOptions or the error it fills in. The last two start
 * the program through ShellRun and check its exit code and what it prints on each output stream.
 * The table from refusedCases is shared by both levels, so a combination refused by the parser is
 * also shown to stop the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "CommandLine.h"
#include "ShellRun.h"

namespace {

// Puts a program name in front, since argument 0 is not an option, so the cases list options
// alone. The pointers are passed on without copying the text, which has to outlive the call.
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
    // Some cases carry options they do not check, because the one under test is refused without
    // them: the null renderer and --decline-purchases need --headless, --headless needs something
    // that ends the run, and --frame-ms needs a virtual clock. The seed is the largest 32-bit
    // unsigned value, 4294967295, which a signed parse would not hold.
    const std::vector<Case> cases = {
        {{"--window", "1280x720"},
         [](const ShellOptions& o) { return o.windowWidth == 1280 && o.windowHeight == 720; }},
        {{"--lang", "zh"},
         [](const ShellOptions& o) { return o.language == ShellOptions::Language::CHINESE; }},
        {{"--headless", "--renderer", "null", "--frames", "1"},
         [](const ShellOptions& o) {
             return o.headless && o.renderer == ShellOptions::Renderer::NULL_RENDERER;
         }},
        {{"--virtual-time", "--frame-ms", "33"}, [](const ShellOptions& o) { return o.frameMs == 33; }},
        {{"--seed", "4294967295"},
         [](const ShellOptions& o) { return o.seedChosen && o.seed == 4294967295u; }},
        {{"--frames", "10", "--dump", "d.json"},
         [](const ShellOptions& o) { return o.frameLimit == 10 && o.dumpFile == "d.json"; }},
        {{"--headless", "--frames", "9", "--decline-purchases", "--autoplay"},
         [](const ShellOptions& o) { return o.declinePurchases && o.autoplay; }},
        {{"--debug-scene", "showcase"}, [](const ShellOptions& o) { return o.debugScene == "showcase"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        ShellOptions options;
        std::string error;
        // A failed parse ends the test here, so the options are not examined half filled.
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        EXPECT_TRUE(c.holds(options));
    }
}

TEST(CommandLineTest, BadOptionsAreRefusedWithAMessageNamingThem) {
    // Each list has one fault: a value of the wrong form or out of range, a value missing
    // altogether as with --dump, or an unknown option such as --volume. A number followed by other
    // text, as in 16ms, is refused and not read as 16.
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
        // Only the option's name is looked for, so the wording may change as long as the message
        // says which option was at fault.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST(CommandLineTest, TheBalanceOptionsPointToTheBalanceProgram) {
    // These options are not the shell's own, yet they must not end as merely unknown: the error
    // has to hold the command to use instead, for example "volleyhold-balance --sweep".
    for (const char* moved : {"--campaign", "--sweep", "--levels", "--jobs", "--tries", "--report"}) {
        SCOPED_TRACE(moved);
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(parse({moved, "1..3"}, options, error));
        EXPECT_NE(error.find(std::string("volleyhold-balance ") + moved), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// Every option that takes a value, in both spellings; each pair must give the same options.
TEST(CommandLineTest, EveryValueTakesTheEqualsFormAndTheSpacedFormAlike) {
    struct Case {
        std::vector<const char*> spaced;
        std::vector<const char*> joined;
        std::function<bool(const ShellOptions&)> holds;
    };
    // A new option with a value needs a row here. Where an option depends on others, both
    // spellings carry them, as --frame-ms does with --virtual-time, so that the two lists differ
    // in nothing but the equals sign.
    const std::vector<Case> cases = {
        {{"--window", "640x480"},
         {"--window=640x480"},
         [](const ShellOptions& o) { return o.windowWidth == 640; }},
        {{"--lang", "zh"},
         {"--lang=zh"},
         [](const ShellOptions& o) { return o.language == ShellOptions::Language::CHINESE; }},
        {{"--save-dir", "s"}, {"--save-dir=s"}, [](const ShellOptions& o) { return o.saveDir == "s"; }},
        {{"--resources", "r"},
         {"--resources=r"},
         [](const ShellOptions& o) { return o.resourcesDir == "r"; }},
        {{"--headless", "--frames", "3", "--renderer", "null"},
         {"--headless", "--frames=3", "--renderer=null"},
         [](const ShellOptions& o) {
             return o.frameLimit == 3 && o.renderer == ShellOptions::Renderer::NULL_RENDERER;
         }},
        {{"--virtual-time", "--frame-ms", "20"},
         {"--virtual-time", "--frame-ms=20"},
         [](const ShellOptions& o) { return o.frameMs == 20; }},
        {{"--seed", "12"},
         {"--seed=12"},
         [](const ShellOptions& o) { return o.seedChosen && o.seed == 12u; }},
        {{"--script", "s.txt"},
         {"--script=s.txt"},
         [](const ShellOptions& o) { return o.scriptFile == "s.txt"; }},
        {{"--dump", "d.json"},
         {"--dump=d.json"},
         [](const ShellOptions& o) { return o.dumpFile == "d.json"; }},
        {{"--record", "r.replay"},
         {"--record=r.replay"},
         [](const ShellOptions& o) { return o.recordFile == "r.replay"; }},
        {{"--replay", "r.replay"},
         {"--replay=r.replay"},
         [](const ShellOptions& o) { return o.replayFile == "r.replay"; }},
        {{"--social-fail", "graph"},
         {"--social-fail=graph"},
         [](const ShellOptions& o) { return o.socialFail == "graph"; }},
        {{"--debug-scene", "showcase"},
         {"--debug-scene=showcase"},
         [](const ShellOptions& o) { return o.debugScene == "showcase"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined.back());
        // Both spellings go through the same check with fresh options, so neither can pass on a
        // value left by the other.
        for (const auto* args : {&c.spaced, &c.joined}) {
            ShellOptions options;
            std::string error;
            ASSERT_TRUE(parse(*args, options, error)) << error;
            EXPECT_TRUE(c.holds(options));
        }
    }
}

TEST(CommandLineTest, FlagsAbbreviationsAndTheEndOfOptionsFollowGnuRules) {
    struct Case {
        std::vector<const char*> args;
        std::function<bool(const ShellOptions&)> holds;
    };
    // --full is accepted as a prefix that fits --fullscreen alone. A bare -- ends the options and
    // is no argument itself. The value ./--odd does not begin with a dash, so it is not taken for
    // an option. With --help, the pair --headless and --fullscreen passes although it is refused
    // elsewhere: asking for help comes before the checks on combinations.
    const std::vector<Case> cases = {
        {{"-h"}, [](const ShellOptions& o) { return o.showHelp; }},
        {{"--version"}, [](const ShellOptions& o) { return o.showVersion; }},
        {{"--autoplay", "--autoplay-shop"},
         [](const ShellOptions& o) { return o.autoplay && o.autoplayShop; }},
        {{"--show-ads"}, [](const ShellOptions& o) { return o.showAds; }},
        {{"--full"}, [](const ShellOptions& o) { return o.fullscreen; }},
        {{"--save-dir", "./--odd", "--"}, [](const ShellOptions& o) { return o.saveDir == "./--odd"; }},
        {{"--help", "--headless", "--fullscreen"}, [](const ShellOptions& o) { return o.showHelp; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        ShellOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        EXPECT_TRUE(c.holds(options));
    }
}

// Each combination that cannot do what it says, with a part of the line that names it.
struct RefusedCase {
    // Owned strings, because the list is also handed to ShellRun, which takes strings and not
    // pointers.
    std::vector<std::string> args;
    const char* message;
};

const std::vector<RefusedCase>& refusedCases() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid in both tests. Each row is meant to have a single fault, or another error could
    // be reported first: the --headless rows that test something else therefore carry --frames,
    // and the row with --frame-ms=0 carries --virtual-time. An option standing where a value
    // belongs is refused in both spellings, so "--script --frames 3" does not take --frames as a
    // file name.
    static const std::vector<RefusedCase> cases = {
        {{"--help", "--version"}, "--help and --version cannot be combined"},
        {{"--replay", "r", "--record", "x"}, "--replay and --record cannot be combined"},
        {{"--replay", "r", "--script", "s"}, "--replay and --script cannot be combined"},
        {{"--replay", "r", "--frames", "9"}, "--replay and --frames cannot be combined"},
        {{"--replay", "r", "--seed", "1"},
         "--replay and --seed cannot be combined: a replay carries its seed"},
        {{"--replay", "r", "--window", "800x600"}, "--replay and --window cannot be combined"},
        {{"--replay", "r", "--lang", "en"}, "--replay and --lang cannot be combined"},
        {{"--replay", "r", "--frame-ms", "8"}, "--replay and --frame-ms cannot be combined"},
        {{"--replay", "r", "--virtual-time"}, "--replay and --virtual-time cannot be combined"},
        {{"--replay", "r", "--autoplay"}, "--replay and --autoplay cannot be combined"},
        {{"--headless", "--frames", "9", "--fullscreen"}, "--headless and --fullscreen cannot be combined"},
        {{"--headless", "--frames", "9", "--virtual-time"},
         "--headless and --virtual-time cannot be combined"},
        {{"--headless", "--frames", "9", "--show-ads"}, "--headless and --show-ads cannot be combined"},
        {{"--autoplay-shop"}, "--autoplay-shop needs --autoplay"},
        {{"--decline-purchases"}, "--decline-purchases needs --headless"},
        {{"--decline-social"}, "--decline-social needs --headless"},
        {{"--frame-ms", "8"}, "--frame-ms needs --headless or --virtual-time"},
        {{"--renderer", "null"}, "--renderer null needs --headless"},
        {{"--headless"}, "--headless needs --script FILE, --replay FILE or --frames N"},
        {{"--headless", "--headless", "--frames", "2"}, "--headless is given twice"},
        {{"--save-dir", "--headless"}, "--save-dir needs DIR, not the option '--headless'"},
        {{"--script", "--frames", "3"}, "--script needs FILE, not the option '--frames'"},
        {{"--dump=--x"}, "--dump needs FILE, not the option '--x'"},
        {{"--save-dir="}, "bad value '' for --save-dir"},
        {{"--frame-ms=0", "--virtual-time"}, "expected N in 1..1000"},
        {{"--frames=3x"}, "bad value '3x' for --frames (expected N in 1..2147483647)"},
        {{"--window=9x99999"}, "expected WxH, each side 1..16384"},
        {{"--verbose=yes"}, "--verbose takes no value: '--verbose=yes'"},
        {{"--he"}, "unknown or ambiguous option '--he'"},
        {{"--campaign=1..3"}, "the balance runs are volleyhold-balance --campaign"},
        {{"-x"}, "unknown option '-x'"},
        {{"play"}, "unexpected argument 'play'"},
    };
    return cases;
}

TEST(CommandLineTest, EveryRefusedCombinationNamesItsOptions) {
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.message);
        std::vector<const char*> args;
        for (const std::string& arg : c.args) {
            // The pointers refer to the strings in the static list, which outlive the call to
            // parse.
            args.push_back(arg.c_str());
        }
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error));
        // The row holds just a part of the message, so it is searched for and not compared whole.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TheProgramRefusesEachWithExitTwoAndOneLine) {
    ShellRun run;
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.message);
        // 2 is the exit code for a refused command line, apart from the 0 of a good run.
        EXPECT_EQ(run.runSeparatingErrors("", c.args), 2);
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the program's name.
        EXPECT_EQ(run.errors().rfind("volleyhold: ", 0), 0u) << run.errors();
        EXPECT_NE(run.errors().find(c.message), std::string::npos) << run.errors();
        // Exactly one line end means one line of error: no usage text and no second message
        // follows it.
        EXPECT_EQ(std::count(run.errors().begin(), run.errors().end(), '\n'), 1) << run.errors();
    }
}

TEST(CommandLineTest, HelpAndVersionPrintOnStandardOutputAndExitZero) {
    ShellRun run;
    const struct {
        std::vector<std::string> args;
        std::string printed;
    } cases[] = {
        {{"-h"}, "usage: volleyhold [options]"},
        {{"--help"}, "  -h, --help"},
        {{"--hel"}, "      --version"},
        {{"--version"},
         std::string("volleyhold ") + BuildInfo::version() + " (commit " + BuildInfo::commit() + ")\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(run.runSeparatingErrors("", c.args), 0);
        // The text that was asked for belongs on standard output, where it can be piped, so the
        // error stream must stay empty.
        EXPECT_EQ(run.errors(), "");
        EXPECT_NE(run.output().find(c.printed), std::string::npos) << run.output();
    }
}

}  // namespace
