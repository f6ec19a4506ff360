/*
 * Checks command-line handling at two levels. The first two tests hand argument lists to the
 * parser inside the test process, through a small helper, and look at the options or the refusal
 * text it fills in. The last test starts the built program instead, since exit codes and printed
 * text exist only there. Each test walks a table of cases, so a new rule usually needs just a new
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalanceCommandLine.h"
#include "BuildInfo.h"
#include "ShellRun.h"

namespace {

bool parse(const std::vector<const char*>& args, BalanceOptions& options, std::string& error) {
    // The program name takes the place of argv[0], so an empty args list still gives an argc of 1,
    // and the tables list only what a user would type after the name.
    std::vector<const char*> argv = {"volleyhold-balance"};
    argv.insert(argv.end(), args.begin(), args.end());
    return BalanceCommandLine::parse(static_cast<int>(argv.size()), argv.data(), options, error);
}

// Each case writes the same options as two words and as one word with '='. Both are parsed into
// fresh objects and compared field by field, so a new field in BalanceOptions needs its own line
// here. The values 240 and 256 are also the highest stage and job count that the refusals below
// name as allowed.
TEST(BalanceCommandLineTest, BothFormsOfAValueGiveTheSameOptions) {
    const struct {
        std::vector<const char*> spaced;
        std::vector<const char*> joined;
    } cases[] = {
        {{"--campaign", "3..9", "--tries", "5", "--report", "r", "--seed", "7"},
         {"--campaign=3..9", "--tries=5", "--report=r", "--seed=7"}},
        {{"--sweep", "1..240", "--levels", "l.txt", "--jobs", "256", "--resources", "res"},
         {"--sweep=1..240", "--levels=l.txt", "--jobs=256", "--resources=res"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined[0]);
        BalanceOptions spaced;
        BalanceOptions joined;
        std::string error;
        // ASSERT rather than EXPECT: comparing the options of a refused line would only add
        // misleading failures.
        ASSERT_TRUE(parse(c.spaced, spaced, error)) << error;
        ASSERT_TRUE(parse(c.joined, joined, error)) << error;
        EXPECT_EQ(spaced.mode, joined.mode);
        EXPECT_EQ(spaced.rangeFirst, joined.rangeFirst);
        EXPECT_EQ(spaced.rangeLast, joined.rangeLast);
        EXPECT_EQ(spaced.tries, joined.tries);
        EXPECT_EQ(spaced.jobs, joined.jobs);
        EXPECT_EQ(spaced.seed, joined.seed);
        EXPECT_EQ(spaced.reportDir, joined.reportDir);
        EXPECT_EQ(spaced.levelsFile, joined.levelsFile);
        EXPECT_EQ(spaced.resourcesDir, joined.resourcesDir);
    }
    // The comparison above would also pass if both forms were misread in the same way, so one
    // joined line is checked against literal values: 2..4 must give 2 and 4.
    BalanceOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--sweep=2..4", "--levels=l.txt", "--jobs=8", "--report=out"}, o, error)) << error;
    EXPECT_EQ(o.mode, BalanceOptions::Mode::SWEEP);
    EXPECT_EQ(o.rangeFirst, 2);
    EXPECT_EQ(o.rangeLast, 4);
    EXPECT_EQ(o.jobs, 8);
    EXPECT_EQ(o.levelsFile, "l.txt");
    EXPECT_EQ(o.reportDir, "out");
}

// Bounds are tried just outside each end: stages 0 and 241, jobs 0 and 257. A reversed range such
// as 9..3 gets the same refusal as one out of bounds. An option that stands where a value belongs
// is named in the refusal instead of being taken as the value, as with --report followed by
// --seed.
TEST(BalanceCommandLineTest, ConflictsAndBadValuesAreRefusedWithALineNamingThem) {
    const struct {
        std::vector<const char*> args;
        const char* message;  // a part of the one-line refusal
    } cases[] = {
        {{}, "choose --campaign FIRST..LAST or --sweep"},
        {{"--report", "r"}, "choose --campaign"},
        {{"--campaign", "1..3", "--sweep", "1..3", "--levels", "l"},
         "--campaign and --sweep cannot be combined"},
        {{"--sweep", "1..3"}, "--sweep needs --levels FILE"},
        {{"--campaign", "1..3", "--levels", "l"}, "--levels is used by --sweep only"},
        {{"--campaign", "1..3", "--jobs", "4"}, "--jobs is used by --sweep only"},
        {{"--sweep", "1..3", "--levels", "l", "--tries", "2"}, "--tries is used by --campaign only"},
        {{"--help", "--version"}, "--help and --version cannot be combined"},
        {{"--campaign", "0..3"}, "expected FIRST..LAST within stages 1..240"},
        {{"--campaign", "1..241"}, "stages 1..240"},
        {{"--campaign=9..3"}, "stages 1..240"},
        {{"--sweep", "1..3", "--levels", "l", "--jobs", "257"}, "jobs 1..256"},
        {{"--sweep", "1..3", "--levels", "l", "--jobs=0"}, "jobs 1..256"},
        {{"--campaign", "1..3", "--tries", "0"}, "tries 1..100"},
        {{"--campaign", "1..3", "--report", "--seed", "4"}, "--report needs DIR, not the option '--seed'"},
        {{"--sweep", "1..3", "--levels", "--jobs"}, "--levels needs FILE, not the option '--jobs'"},
        {{"--campaign", "1..3", "--report="}, "bad value '' for --report"},
        {{"--campaign", "1..3", "--verbose", "--verbose"}, "--verbose is given twice"},
        {{"--campaign", "1..3", "--window", "800x600"}, "unknown or ambiguous option '--window'"},
        {{"--campaign", "1..3", "-x"}, "unknown option '-x'"},
        {{"--campaign"}, "--campaign needs a value"},
        {{"--campaign", "1..3", "stray"}, "unexpected argument 'stray'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        BalanceOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The parser's message carries no line break of its own; the refusal in the next test
        // expects one at the end of what the program prints.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// The refusal case shows what surrounds a parser message once printed: the program name and a
// colon before it, a line break after it.
TEST(BalanceCommandLineTest, HelpAndVersionPrintAndExitZeroAndARefusalExitsTwo) {
    ShellRun run(VH_BALANCE_EXE);
    const struct {
        std::vector<std::string> args;
        int code;
        // Searched for anywhere in the output, so one line is enough to recognise the help text.
        // The version line is built from BuildInfo and thus follows each build.
        std::string printed;
    } cases[] = {
        {{"-h"}, 0, "usage: volleyhold-balance --campaign FIRST..LAST"},
        {{"--help"}, 0, "  -h, --help"},
        {{"--version"},
         0,
         std::string("volleyhold-balance ") + BuildInfo::version() + " (commit " + BuildInfo::commit() +
             ")\n"},
        {{"--sweep", "1..2"}, 2, "volleyhold-balance: --sweep needs --levels FILE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(run.run(c.args), c.code);
        EXPECT_NE(run.output().find(c.printed), std::string::npos) << run.output();
    }
}

}  // namespace
