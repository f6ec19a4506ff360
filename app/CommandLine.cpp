/*
 * Turns the argument list into ShellOptions and writes the --help and --version texts. Three
 * tables describe the options, and each entry carries a callback that checks its value and stores
 * it straight into the ShellOptions object. OptionParser walks the arguments and runs the
 * callbacks; after that, conflict judges the combination, from the stored values and from which
 * options were given. The callbacks hold references, so the options object must live as long as
 * the parser made for it.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "BuildInfo.h"
#include "NumberText.h"
#include "OptionParser.h"
#include "SocialService.h"
#include "debug/DebugApplication.h"

namespace {

// The help and error texts of --window and --frame-ms spell these limits out, so they have to
// change together. Both limits fit an int, which the casts after parsing rely on.
constexpr long MAX_WINDOW_SIDE = 16384;  // pixels
constexpr long MAX_FRAME_MS = 1000;

using Takes = OptionParser::Takes;

// "WxH" with both sides positive.
bool parseWindowSize(ShellOptions& options, const std::string& text) {
    // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for the
    // height, which parseLong refuses. Nothing is stored until both sides have passed.
    size_t x = text.find('x');
    long w = 0;
    long h = 0;
    if (x == std::string::npos || !NumberText::parseLong(text.substr(0, x), 1, MAX_WINDOW_SIDE, w) ||
        !NumberText::parseLong(text.substr(x + 1), 1, MAX_WINDOW_SIDE, h)) {
        return false;
    }
    options.windowWidth = static_cast<int>(w);
    options.windowHeight = static_cast<int>(h);
    options.windowChosen = true;
    return true;
}

// Makes the callback of a plain flag. It ignores its text, which is empty for a flag, and cannot
// fail. The member is captured by reference and must outlive the callback.
std::function<bool(const std::string&)> setsFlag(bool& member) {
    return [&member](const std::string&) {
        member = true;
        return true;
    };
}

// Makes the callback of a path option. It accepts any text, because OptionParser has by then
// refused an empty path and one that starts with "--". Whether the file or folder exists is not
// checked here.
std::function<bool(const std::string&)> setsPath(std::string& member) {
    return [&member](const std::string& v) {
        member = v;
        return true;
    };
}

// Options for the window, language, folders, renderer and clock. An entry's last text, where there
// is one, is what a refusal names as expected: "bad value '0x5' for --window (expected WxH, each
// side 1..16384)". Entries without it fall back to the value name, such as en|zh, so that name has
// to list the accepted words.
std::vector<OptionParser::Option> windowOptions(ShellOptions& o) {
    return {
        {"window", 0, Takes::VALUE, "WxH",
         "window size in pixels (default: the size it had last time, else 800x600)",
         [&o](const std::string& v) { return parseWindowSize(o, v); }, "WxH, each side 1..16384"},
        {"fullscreen", 0, Takes::NOTHING, nullptr,
         "fill the screen (F11 or Alt+Enter toggles it while playing)",
         [&o](const std::string&) {
             o.fullscreen = true;
             o.fullscreenChosen = true;
             return true;
         }},
        {"lang", 0, Takes::VALUE, "en|zh",
         "device language (default from LC_ALL, LC_MESSAGES, LANG: zh* is Chinese)",
         [&o](const std::string& v) {
             // Only the two exact words pass; a locale name such as zh_CN is refused.
             if (v != "en" && v != "zh") return false;
             o.language = v == "en" ? ShellOptions::Language::ENGLISH : ShellOptions::Language::CHINESE;
             return true;
         }},
        {"save-dir", 0, Takes::PATH, "DIR",
         "save folder (default $XDG_DATA_HOME/volleyhold or ~/.local/share/volleyhold)", setsPath(o.saveDir)},
        {"resources", 0, Takes::PATH, "DIR",
         "resource root (default: share/games/volleyhold beside the game's folder)",
         setsPath(o.resourcesDir)},
        {"headless", 0, Takes::NOTHING, nullptr,
         "no window, no audio device, virtual time; software renderer", setsFlag(o.headless)},
        {"renderer", 0, Takes::VALUE, "auto|software|null", "drawing backend (default auto)",
         [&o](const std::string& v) {
             using R = ShellOptions::Renderer;
             // This check must come first, since the choice below takes anything that is neither
             // auto nor software as null.
             if (v != "auto" && v != "software" && v != "null") return false;
             o.renderer = v == "auto" ? R::AUTO : v == "software" ? R::SOFTWARE : R::NULL_RENDERER;
             return true;
         }},
        {"frame-ms", 0, Takes::VALUE, "N", "virtual frame step in ms, 1..1000 (default 16)",
         [&o](const std::string& v) {
             long n = 0;
             if (!NumberText::parseLong(v, 1, MAX_FRAME_MS, n)) return false;
             o.frameMs = static_cast<int>(n);
             return true;
         },
         "N in 1..1000"},
        {"virtual-time", 0, Takes::NOTHING, nullptr,
         "run a window on virtual time too: repeatable, as fast as it can draw", setsFlag(o.virtualTime)},
    };
}

// Options for what a run does: its seed, its input, its length and the files it writes.
std::vector<OptionParser::Option> runOptions(ShellOptions& o) {
    return {
        {"seed", 0, Takes::VALUE, "N", "seed of the uniform random source (default: from the clock)",
         [&o](const std::string& v) {
             if (!NumberText::parseUint32(v, o.seed)) return false;
             // Every 32-bit number, 0 included, is a valid seed, so a separate flag has to tell
             // that one was given.
             o.seedChosen = true;
             return true;
         },
         "N in 0..4294967295"},
        {"script", 0, Takes::PATH, "FILE", "run the automation commands in FILE, then quit",
         setsPath(o.scriptFile)},
        {"frames", 0, Takes::VALUE, "N", "quit after N frames",
         [&o](const std::string& v) { return NumberText::parseLong(v, 1, INT32_MAX, o.frameLimit); },
         "N in 1..2147483647"},
        {"dump", 0, Takes::PATH, "FILE", "at exit, write the game state as JSON to FILE",
         setsPath(o.dumpFile)},
        {"record", 0, Takes::PATH, "FILE", "write the run's replay to FILE at exit", setsPath(o.recordFile)},
        {"replay", 0, Takes::PATH, "FILE",
         "play the replay in FILE back (on a copy of its save values), then quit", setsPath(o.replayFile)},
        {"autoplay", 0, Takes::NOTHING, nullptr,
         "let the built-in player play the battles and walk the menus; it buys nothing",
         setsFlag(o.autoplay)},
        {"autoplay-shop", 0, Takes::NOTHING, nullptr,
         "with --autoplay: let it spend gold and stones on upgrades in the hub", setsFlag(o.autoplayShop)},
    };
}

std::vector<OptionParser::Option> hostOptions(ShellOptions& o) {
    return {
        {"decline-purchases", 0, Takes::NOTHING, nullptr,
         "headless runs decline purchase requests instead of confirming", setsFlag(o.declinePurchases)},
        {"decline-social", 0, Takes::NOTHING, nullptr,
         "headless runs decline the social sign-in and share cards", setsFlag(o.declineSocial)},
        {"social-fail", 0, Takes::VALUE, "login|graph|garbled",
         "the desktop social service fails logins, fails Graph requests, or garbles their replies",
         [&o](const std::string& v) {
             // The parsed fault serves only as a check of the word; the options keep the text
             // itself.
             SocialService::Fault fault;
             if (!SocialService::parseFault(v, fault)) return false;
             o.socialFail = v;
             return true;
         }},
        {"show-ads", 0, Takes::NOTHING, nullptr,
         "show the stand-in card for an interstitial ad (default: answered as closed at once)",
         setsFlag(o.showAds)},
        {"debug-scene", 0, Takes::VALUE, "NAME",
         "run the debug scene NAME (showcase) in place of the game's first scene",
         [&o](const std::string& v) {
             // The name is stored before it is checked, but an unknown scene makes the callback
             // return false, and that fails the whole parse.
             o.debugScene = v;
             return DebugApplication::hasScene(v);
         }},
        {"verbose", 0, Takes::NOTHING, nullptr,
         "log info and debug lines too (default: warnings and errors only)", setsFlag(o.verbose)},
        {"help", 'h', Takes::NOTHING, nullptr, "print this list and the keys, and exit",
         setsFlag(o.showHelp)},
        {"version", 0, Takes::NOTHING, nullptr, "print the version and the build's commit, and exit",
         setsFlag(o.showVersion)},
    };
}

// Joins the three tables into one parser. Their order here is the order of the lines in --help.
// The parser writes into o, so it must not be used after o is gone.
OptionParser makeParser(ShellOptions& o) {
    std::vector<OptionParser::Option> table = windowOptions(o);
    for (auto part : {runOptions(o), hostOptions(o)}) {
        table.insert(table.end(), part.begin(), part.end());
    }
    return OptionParser("volleyhold", std::move(table));
}

// The balance runs left the game for a program of their own; their options point there.
std::string balanceHint(const std::string& error) {
    // Looks for the name right after an opening quote, the way OptionParser quotes a refused word.
    // The closing quote is left out of the search so that a word with a value matches as well:
    // '--jobs=4' adds "; the balance runs are volleyhold-balance --jobs". Other errors get an
    // empty hint.
    for (const char* moved : {"--campaign", "--sweep", "--levels", "--jobs", "--tries", "--report"}) {
        if (error.find(std::string("'") + moved) != std::string::npos) {
            return std::string("; the balance runs are volleyhold-balance ") + moved;
        }
    }
    return "";
}

// One rule about a pair of options, named without their dashes. A row fills either with or needs
// and leaves the other null. The names must be spelled as in the option tables, because given()
// simply finds no match for a misspelt one and the rule would never apply.
struct Conflict {
    const char* option;
    const char* with;  // nullptr: the option needs `needs` given
    const char* needs;
    const char* why;
};

// Pairs that cannot do what they say, each with the reason the refusal gives.
constexpr Conflict CONFLICTS[] = {
    {"help", "version", nullptr, "choose one"},
    {"replay", "record", nullptr, "a replay plays a recorded run; it records nothing"},
    {"replay", "script", nullptr, "a replay plays its recorded input, not a script"},
    {"replay", "frames", nullptr, "a replay runs the frames it recorded"},
    {"replay", "seed", nullptr, "a replay carries its seed"},
    {"replay", "window", nullptr, "a replay carries its window size"},
    {"replay", "lang", nullptr, "a replay carries its language"},
    {"replay", "frame-ms", nullptr, "a replay carries its frame step"},
    {"replay", "virtual-time", nullptr, "a replay always runs on virtual time"},
    {"replay", "autoplay", nullptr, "a replay plays the recorded touches"},
    {"headless", "fullscreen", nullptr, "a headless run has no window"},
    {"headless", "virtual-time", nullptr, "a headless run is always on virtual time"},
    {"headless", "show-ads", nullptr, "a headless run shows no cards of its own"},
    {"autoplay-shop", nullptr, "autoplay", "only the built-in player shops"},
    {"decline-purchases", nullptr, "headless", "a window's purchase card waits for the player"},
    {"decline-social", nullptr, "headless", "a window's social cards wait for the player"},
};

// The first combination of options that cannot do what it says, or "".
std::string conflict(const ShellOptions& o, const OptionParser& parser) {
    // The first rule that applies decides the message, so the order of the rows matters when
    // several are broken at once.
    for (const Conflict& c : CONFLICTS) {
        if (!parser.given(c.option)) {
            continue;
        }
        // For --replay with --seed this gives "--replay and --seed cannot be combined: a replay
        // carries its seed".
        if (c.with && parser.given(c.with)) {
            return std::string("--") + c.option + " and --" + c.with + " cannot be combined: " + c.why;
        }
        if (c.needs && !parser.given(c.needs)) {
            return std::string("--") + c.option + " needs --" + c.needs + ": " + c.why;
        }
    }
    const bool virtualClock = o.headless || o.virtualTime || !o.replayFile.empty();
    // Asks whether the option was typed, not what its value is: --frame-ms 16 on the real clock is
    // refused although 16 is the default.
    if (parser.given("frame-ms") && !virtualClock) {
        return "--frame-ms needs --headless or --virtual-time: a window on the real clock takes its steps "
               "from "
               "the clock";
    }
    // This rule depends on the value, which the table cannot express: --renderer auto and
    // --renderer software are fine in a window.
    if (o.renderer == ShellOptions::Renderer::NULL_RENDERER && !o.headless) {
        return "--renderer null needs --headless: a window would show nothing";
    }
    // An empty path or a frame limit of 0 means the option was not given, as the parser accepts
    // neither as a value.
    if (o.headless && o.scriptFile.empty() && o.replayFile.empty() && o.frameLimit == 0) {
        return "--headless needs --script FILE, --replay FILE or --frames N: a run without a window never "
               "ends "
               "by itself";
    }
    return "";
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. helpText prints it in this order.
const std::vector<std::pair<std::string, std::string>>& CommandLine::keys() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"mouse button", "hold on the battlefield to aim and shoot; click buttons"},
        {"Escape, Backspace",
         "the back key: leaves a screen; in a battle pauses and resumes, on the end "
         "screen goes back"},
        {"arrow keys", "move the focus mark between buttons; in a battle, move the aim mark"},
        {"Enter, Space", "press the focused button; in a battle, held: shoot at the aim mark"},
        {"P", "pause a battle (the pause button's menu), or resume it"},
        {"1 .. 5 held",
         "aim the spell of slot 1 .. 5 at the pointer (the aim mark after arrow keys); release to cast"},
        {"F", "double speed in a battle (a \u00d72 mark shows it), or back to normal; off when it ends"},
        {"R", "on a battle's end screen: save the battle's replay (the replays folder of the save folder)"},
        {"F11, Alt+Enter", "toggle fullscreen"},
        {"F12", "save a screenshot (in the pictures folder, else the save folder's screenshots)"},
        {"gamepad d-pad, left stick", "move the focus mark; in a battle, the left stick moves the aim mark"},
        {"gamepad right stick", "in a battle, point the aim mark from the archer"},
        {"gamepad A, right trigger",
         "A presses the focused button; in a battle, held: shoot at the aim mark"},
        {"gamepad B, Start", "B is the back key; Start pauses a battle or resumes it"},
        {"gamepad LB, RB, X, Y, left trigger",
         "held: aim the spell of slot 1 .. 5 at the aim mark; release to cast"},
    };
    return table;
}

// The callbacks fill out while the arguments are being read, so after a false return it may hold
// some of the options; callers should use it only on success.
bool CommandLine::parse(int argc, const char* const* argv, ShellOptions& out, std::string& error) {
    OptionParser parser = makeParser(out);
    if (!parser.parse(argc, argv, error)) {
        // Only the parser's own refusals can name an unknown option, so the hint is added here and
        // not to the messages of conflict.
        error += balanceHint(error);
        return false;
    }
    // Help skips the combination rules, so "--help --replay a --seed 1" still prints it, but a
    // misspelt option has already been refused above. With --version as well, the check goes on to
    // conflict, whose first row refuses the pair.
    if (out.showHelp && !out.showVersion) {
        return true;  // --help explains whatever else was asked
    }
    error = conflict(out, parser);
    // An empty message is how conflict reports that the combination is fine.
    return error.empty();
}

std::string CommandLine::helpText() {
    // The parser needs an options object for its callbacks to refer to. No callback runs while the
    // help is built, so nothing is written to it.
    ShellOptions unused;
    std::string text =
        "usage: volleyhold [options]\n\n"
        "A single-player archery wall-defence game. With no options it opens a window and plays.\n"
        "The balance runs (campaign, sweep, plots) are the program volleyhold-balance.\n\noptions:\n" +
        makeParser(unused).optionsHelp();
    text += "\nkeys:\n";
    for (const auto& [key, meaning] : keys()) {
        std::string left = std::string("  ") + key;
        // Pads the key names to column 30, where OptionParser starts its help texts too, so both
        // lists line up. A longer name keeps two spaces instead: the LB, RB row is 36 wide with
        // its indent and is padded to 38.
        left.resize(std::max<size_t>(left.size() + 2, 30), ' ');
        text += left + meaning + "\n";
    }
    text +=
        "\nExit status: 0 done, 1 the game could not start (no display, no resources), 2 a bad command\n"
        "line, script or replay.\n";
    return text;
}

std::string CommandLine::versionText() {
    return std::string("volleyhold ") + BuildInfo::version() + " (commit " + BuildInfo::commit() + ")\n";
}
