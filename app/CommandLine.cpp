#include "CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "NumberText.h"
#include "debug/DebugApplication.h"

namespace {

constexpr int MAX_WINDOW_SIDE = 16384;  // pixels
constexpr int MAX_FRAME_MS = 1000;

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
    return true;
}

struct Option {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
    std::function<bool(ShellOptions&, const std::string&)> apply;  // false = the value is bad
};

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--window", "WxH", "window size in pixels (default 800x600)", parseWindowSize},
        {"--fullscreen", nullptr, "fill the screen",
         [](ShellOptions& o, const std::string&) {
             o.fullscreen = true;
             return true;
         }},
        {"--lang", "en|zh", "device language (default from LANG: zh* is Chinese)",
         [](ShellOptions& o, const std::string& v) {
             if (v != "en" && v != "zh") return false;
             o.language = v == "en" ? ShellOptions::Language::ENGLISH : ShellOptions::Language::CHINESE;
             return true;
         }},
        {"--save-dir", "DIR", "save folder (default $XDG_DATA_HOME/volleyhold or ~/.local/share/volleyhold)",
         [](ShellOptions& o, const std::string& v) {
             o.saveDir = v;
             return !v.empty();
         }},
        {"--resources", "DIR", "resource root (default: the generated Resources of the build)",
         [](ShellOptions& o, const std::string& v) {
             o.resourcesDir = v;
             return !v.empty();
         }},
        {"--headless", nullptr, "no window, no audio device, virtual time; software renderer",
         [](ShellOptions& o, const std::string&) {
             o.headless = true;
             return true;
         }},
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
         [](ShellOptions& o, const std::string& v) {
             o.scriptFile = v;
             return !v.empty();
         }},
        {"--frames", "N", "quit after N frames",
         [](ShellOptions& o, const std::string& v) {
             return NumberText::parseLong(v, 1, INT32_MAX, o.frameLimit);
         }},
        {"--dump", "FILE", "at exit, write the game state as JSON to FILE",
         [](ShellOptions& o, const std::string& v) {
             o.dumpFile = v;
             return !v.empty();
         }},
        {"--decline-purchases", nullptr, "headless runs decline purchase requests instead of confirming",
         [](ShellOptions& o, const std::string&) {
             o.declinePurchases = true;
             return true;
         }},
        {"--autoplay", nullptr, "let the battle's built-in player play",
         [](ShellOptions& o, const std::string&) {
             o.autoplay = true;
             return true;
         }},
        {"--debug-scene", "NAME", "run the debug scene NAME (showcase) in place of the game's first scene",
         [](ShellOptions& o, const std::string& v) {
             o.debugScene = v;
             return DebugApplication::hasScene(v);
         }},
        {"--help", nullptr, "print this list and exit",
         [](ShellOptions& o, const std::string&) {
             o.showHelp = true;
             return true;
         }},
    };
    return table;
}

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
    return text;
}
