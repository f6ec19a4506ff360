#include "CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Campaign.h"
#include "NumberText.h"
#include "SocialService.h"
#include "debug/DebugApplication.h"

namespace {

constexpr int MAX_WINDOW_SIDE = 16384;  // pixels
constexpr int MAX_FRAME_MS = 1000;
constexpr int MAX_JOBS = 256;
constexpr int MAX_TRIES = 100;

// "WxH" with both sides positive.
bool parseWindowSize(ShellOptions& options, const std::string& text) {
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

// Stores an option's value in the options; false when the value is bad.
using Apply = std::function<bool(ShellOptions&, const std::string&)>;

struct Option {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
    Apply apply;
};

// A flag that switches `member` on.
Apply setsFlag(bool ShellOptions::*member) {
    return [member](ShellOptions& o, const std::string&) {
        o.*member = true;
        return true;
    };
}

// A value that must not be empty, kept as it is in `member` (a folder or a file).
Apply setsPath(std::string ShellOptions::*member) {
    return [member](ShellOptions& o, const std::string& v) {
        o.*member = v;
        return !v.empty();
    };
}

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--window", "WxH", "window size in pixels (default: the size it had last time, else 800x600)",
         parseWindowSize},
        {"--fullscreen", nullptr, "fill the screen (F11 or Alt+Enter toggles it while playing)",
         [](ShellOptions& o, const std::string&) {
             o.fullscreen = true;
             o.fullscreenChosen = true;
             return true;
         }},
        {"--lang", "en|zh", "device language (default from LC_ALL, LC_MESSAGES, LANG: zh* is Chinese)",
         [](ShellOptions& o, const std::string& v) {
             if (v != "en" && v != "zh") return false;
             o.language = v == "en" ? ShellOptions::Language::ENGLISH : ShellOptions::Language::CHINESE;
             return true;
         }},
        {"--save-dir", "DIR", "save folder (default $XDG_DATA_HOME/volleyhold or ~/.local/share/volleyhold)",
         setsPath(&ShellOptions::saveDir)},
        {"--resources", "DIR", "resource root (default: the generated Resources of the build)",
         setsPath(&ShellOptions::resourcesDir)},
        {"--headless", nullptr, "no window, no audio device, virtual time; software renderer",
         setsFlag(&ShellOptions::headless)},
        {"--renderer", "auto|software|null", "drawing backend (default auto)",
         [](ShellOptions& o, const std::string& v) {
             using R = ShellOptions::Renderer;
             if (v != "auto" && v != "software" && v != "null") return false;
             o.renderer = v == "auto" ? R::AUTO : v == "software" ? R::SOFTWARE : R::NULL_RENDERER;
             return true;
         }},
        {"--frame-ms", "N", "virtual frame step in ms (default 16)",
         [](ShellOptions& o, const std::string& v) {
             long n = 0;
             if (!NumberText::parseLong(v, 1, MAX_FRAME_MS, n)) return false;
             o.frameMs = static_cast<int>(n);
             return true;
         }},
        {"--seed", "N", "seed of the uniform random source (default: from the clock)",
         [](ShellOptions& o, const std::string& v) {
             long n = 0;
             if (!NumberText::parseLong(v, 0, UINT32_MAX, n)) return false;
             o.seed = static_cast<uint32_t>(n);
             o.seedChosen = true;
             return true;
         }},
        {"--script", "FILE", "run the automation commands in FILE, then quit",
         setsPath(&ShellOptions::scriptFile)},
        {"--frames", "N", "quit after N frames",
         [](ShellOptions& o, const std::string& v) {
             return NumberText::parseLong(v, 1, INT32_MAX, o.frameLimit);
         }},
        {"--dump", "FILE", "at exit, write the game state as JSON to FILE",
         setsPath(&ShellOptions::dumpFile)},
        {"--record", "FILE", "write the run's replay to FILE at exit", setsPath(&ShellOptions::recordFile)},
        {"--replay", "FILE", "play the replay in FILE back (on a copy of its save values), then quit",
         setsPath(&ShellOptions::replayFile)},
        {"--decline-purchases", nullptr, "headless runs decline purchase requests instead of confirming",
         setsFlag(&ShellOptions::declinePurchases)},
        {"--decline-social", nullptr, "headless runs decline the social sign-in and share cards",
         setsFlag(&ShellOptions::declineSocial)},
        {"--social-fail", "login|graph|garbled",
         "the desktop social service fails logins, fails Graph requests, or garbles their replies",
         [](ShellOptions& o, const std::string& v) {
             SocialService::Fault fault;
             if (!SocialService::parseFault(v, fault)) return false;
             o.socialFail = v;
             return true;
         }},
        {"--autoplay", nullptr, "let the battle's built-in player play", setsFlag(&ShellOptions::autoplay)},
        {"--debug-scene", "NAME", "run the debug scene NAME (showcase) in place of the game's first scene",
         [](ShellOptions& o, const std::string& v) {
             o.debugScene = v;
             return DebugApplication::hasScene(v);
         }},
        {"--verbose", nullptr, "log info and debug lines too (default: warnings and errors only)",
         setsFlag(&ShellOptions::verbose)},
        {"--virtual-time", nullptr, "run a window on virtual time too: repeatable, as fast as it can draw",
         setsFlag(&ShellOptions::virtualTime)},
        {"--campaign", "FIRST..LAST",
         "headless: play the stages in order from a fresh save with the built-in player and its upgrade "
         "policy; writes campaign.csv and plots to --report",
         [](ShellOptions& o, const std::string& v) {
             o.mode = ShellOptions::Mode::CAMPAIGN;
             return Campaign::parseRange(v, o.rangeFirst, o.rangeLast);
         }},
        {"--sweep", "FIRST..LAST", "headless: play every stage once with the upgrade levels of --levels",
         [](ShellOptions& o, const std::string& v) {
             o.mode = ShellOptions::Mode::SWEEP;
             return Campaign::parseRange(v, o.rangeFirst, o.rangeLast);
         }},
        {"--levels", "FILE", "the sweep's upgrade levels: one 'SAVEKEY VALUE' a line, # comments",
         setsPath(&ShellOptions::levelsFile)},
        {"--jobs", "N", "battles of a sweep played at the same time (default 1)",
         [](ShellOptions& o, const std::string& v) {
             long n = 0;
             if (!NumberText::parseLong(v, 1, MAX_JOBS, n)) return false;
             o.jobs = static_cast<int>(n);
             return true;
         }},
        {"--tries", "N", "tries at a stage in a campaign, the first included (default 3)",
         [](ShellOptions& o, const std::string& v) {
             long n = 0;
             if (!NumberText::parseLong(v, 1, MAX_TRIES, n)) return false;
             o.tries = static_cast<int>(n);
             return true;
         }},
        {"--report", "DIR",
         "folder of a campaign's or sweep's campaign.csv and plots (default campaign-report)",
         setsPath(&ShellOptions::reportDir)},
        {"--help", nullptr, "print this list and the keys, and exit", setsFlag(&ShellOptions::showHelp)},
    };
    return table;
}

}  // namespace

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
    };
    return table;
}

namespace {

const Option* findOption(const std::string& name) {
    for (const Option& option : options()) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

bool CommandLine::parse(int argc, const char* const* argv, ShellOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        const Option* option = findOption(name);
        if (!option) {
            error = "unknown option '" + name + "' (see --help)";
            return false;
        }
        std::string value;
        if (option->valueName) {
            if (i + 1 >= argc) {
                error = name + " needs a value: " + option->valueName;
                return false;
            }
            value = argv[++i];
        }
        if (!option->apply(out, value)) {
            error = "bad value '" + value + "' for " + name + " (expected " + option->valueName + ")";
            return false;
        }
    }
    if (out.mode == ShellOptions::Mode::SWEEP && out.levelsFile.empty()) {
        error = "--sweep needs --levels FILE";
        return false;
    }
    return true;
}

std::string CommandLine::helpText() {
    std::string text = "usage: volleyhold [options]\n\noptions:\n";
    for (const Option& option : options()) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) {
            left += std::string(" ") + option.valueName;
        }
        left.resize(std::max<size_t>(left.size() + 2, 30), ' ');
        text += left + option.help + "\n";
    }
    text += "\nkeys:\n";
    for (const auto& [key, meaning] : keys()) {
        std::string left = std::string("  ") + key;
        left.resize(std::max<size_t>(left.size() + 2, 30), ' ');
        text += left + meaning + "\n";
    }
    return text;
}
