/*
 * Turns the program's arguments into a BalanceOptions in two passes. First the parser from
 * makeParser checks each option by itself, its handlers writing straight into the caller's
 * options; then conflict looks at the combination, which no single handler can judge. A request
 * for help or the version skips the second pass. The help text comes from the same option table,
 * so an option added there is both parsed and documented.
 */
#include "BalanceCommandLine.h"

#include <vector>

#include "BuildInfo.h"
#include "Campaign.h"
#include "NumberText.h"
#include "OptionParser.h"

namespace {

constexpr int MAX_JOBS = 256;
constexpr int MAX_TRIES = 100;
// The largest uint32_t, so the cast to the seed field loses nothing.
constexpr long MAX_SEED = 4294967295L;

using Takes = OptionParser::Takes;

// "N" in low..high into `out`.
bool readInt(const std::string& text, long low, long high, int& out) {
    // The number goes through a local, so a refused text leaves out as it was.
    long n = 0;
    if (!NumberText::parseLong(text, low, high, n)) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// The handlers keep references into o, so o must outlive the returned parser.
OptionParser makeParser(BalanceOptions& o) {
    using Mode = BalanceOptions::Mode;
    auto range = [&o](Mode mode) {
        // mode is captured by value because the outer lambda's parameter is gone by the time the
        // handler runs; o is the caller's object and stays a reference.
        return [&o, mode](const std::string& v) {
            o.mode = mode;
            // A reversed range such as "7..3" is refused and leaves both ends unchanged, while
            // "5..12" sets them to 5 and 12.
            return Campaign::parseRange(v, o.rangeFirst, o.rangeLast);
        };
    };
    auto flag = [](bool& member) {
        // Capturing the reference parameter binds to the option field itself, so the handler stays
        // valid after this lambda returns.
        return [&member](const std::string&) {
            member = true;
            return true;
        };
    };
    auto path = [](std::string& member) {
        return [&member](const std::string& v) {
            member = v;
            return true;
        };
    };
    return OptionParser(
        "volleyhold-balance",
        {
            {"campaign", 0, Takes::VALUE, "FIRST..LAST",
             "play stages 1..240 in order from a fresh save with the built-in player and its upgrade policy",
             range(Mode::CAMPAIGN), "FIRST..LAST within stages 1..240"},
            {"sweep", 0, Takes::VALUE, "FIRST..LAST",
             "play every stage of 1..240 once with the upgrade levels of --levels", range(Mode::SWEEP),
             "FIRST..LAST within stages 1..240"},
            {"levels", 0, Takes::PATH, "FILE",
             "the sweep's upgrade levels: one 'SAVEKEY VALUE' a line, # comments", path(o.levelsFile)},
            {"jobs", 0, Takes::VALUE, "N", "battles of a sweep played at the same time, 1..256 (default 1)",
             [&o](const std::string& v) { return readInt(v, 1, MAX_JOBS, o.jobs); }, "jobs 1..256"},
            {"tries", 0, Takes::VALUE, "N",
             "tries at a stage in a campaign, the first included, 1..100 (default 3)",
             [&o](const std::string& v) { return readInt(v, 1, MAX_TRIES, o.tries); }, "tries 1..100"},
            {"report", 0, Takes::PATH, "DIR",
             "folder of campaign.csv and the plots (default campaign-report)", path(o.reportDir)},
            {"seed", 0, Takes::VALUE, "N",
             "seed of the first battle, the others count on from it (default 1)",
             [&o](const std::string& v) {
                 // readInt will not do here: seeds reach 4294967295, past the range of int.
                 long n = 0;
                 if (!NumberText::parseLong(v, 0, MAX_SEED, n)) return false;
                 o.seed = static_cast<uint32_t>(n);
                 return true;
             },
             "N in 0..4294967295"},
            {"resources", 0, Takes::PATH, "DIR", "the game's resource root (default: the game's own)",
             path(o.resourcesDir)},
            {"process-per-battle", 0, Takes::NOTHING, nullptr,
             "start the game volleyhold beside this program for each battle (slower; the same CSV)",
             flag(o.processPerBattle)},
            {"verbose", 0, Takes::NOTHING, nullptr, "log info and debug lines too", flag(o.verbose)},
            {"help", 'h', Takes::NOTHING, nullptr, "print this help and exit", flag(o.showHelp)},
            {"version", 0, Takes::NOTHING, nullptr, "print the version and the build's commit and exit",
             flag(o.showVersion)},
        });
}

// The first combination of options that cannot do what it says, or "".
std::string conflict(const BalanceOptions& o, const OptionParser& parser) {
    // Asks the parser, not o.mode: that field holds a single mode and cannot show that both were
    // given.
    if (parser.given("campaign") && parser.given("sweep")) {
        return "--campaign and --sweep cannot be combined: choose one";
    }
    // Must come before the checks below, which take every mode other than SWEEP for a campaign.
    if (o.mode == BalanceOptions::Mode::NONE) {
        return "choose --campaign FIRST..LAST or --sweep FIRST..LAST --levels FILE (see --help)";
    }
    const bool sweep = o.mode == BalanceOptions::Mode::SWEEP;
    if (sweep && !parser.given("levels")) {
        return "--sweep needs --levels FILE";
    }
    // given tells an option that was typed from its default: "--jobs 1" in a campaign is refused
    // although 1 is the default too.
    for (const char* name : {"levels", "jobs"}) {
        if (!sweep && parser.given(name)) {
            return std::string("--") + name + " is used by --sweep only";
        }
    }
    if (sweep && parser.given("tries")) {
        return "--tries is used by --campaign only: a sweep plays each stage once";
    }
    return "";
}

}  // namespace

bool BalanceCommandLine::parse(int argc, const char* const* argv, BalanceOptions& options,
                               std::string& error) {
    // The handlers write into options as they go, so after a false return it may be partly filled
    // and should not be used.
    OptionParser parser = makeParser(options);
    if (!parser.parse(argc, argv, error)) {
        return false;
    }
    // Decided before conflict, which would otherwise refuse a plain --help for naming no mode.
    if (options.showHelp || options.showVersion) {
        if (parser.given("help") && parser.given("version")) {
            error = "--help and --version cannot be combined: choose one";
            return false;
        }
        return true;
    }
    // An empty message means no conflict, so error doubles as the result.
    error = conflict(options, parser);
    return error.empty();
}

std::string BalanceCommandLine::helpText() {
    // Only gives makeParser fields to bind its handlers to; it lives until the end of the
    // function, longer than the temporary parser below.
    BalanceOptions unused;
    return "usage: volleyhold-balance --campaign FIRST..LAST [options]\n"
           "       volleyhold-balance --sweep FIRST..LAST --levels FILE [options]\n\n"
           "Plays the game's stages headless with its built-in player, battle after battle in one worker\n"
           "process a job, and writes campaign.csv and four PNG plots.\n\n"
           "options:\n" +
           makeParser(unused).optionsHelp();
}

std::string BalanceCommandLine::versionText() {
    return std::string("volleyhold-balance ") + BuildInfo::version() + " (commit " + BuildInfo::commit() +
           ")\n";
}
