/*
 * Turns a page's query and canvas size into the program's command line. arguments checks the query
 * fields first and fills args only when they all pass; a failure sets error and leaves args as it
 * was. A script name then decides between a headless scripted run and an interactive one with the
 * software renderer.
 */
#include "WebLaunch.h"

#include <algorithm>
#include <cctype>

namespace {

// Ten digits at most; a sign, a space or an empty text is refused.
bool isDigits(const std::string& text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "WxH" with both sides digits.
bool isWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    // Splits at the first 'x', so "800x600" passes and "800x600x2" fails on "600x2".
    return x != std::string::npos && isDigits(text.substr(0, x)) && isDigits(text.substr(x + 1));
}

}  // namespace

bool WebLaunch::isScriptName(const std::string& name) {
    // With no '/' and no leading dot, the name stays directly inside SCRIPT_FOLDER.
    if (name.empty() || name.size() > 100 || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.';
    });
}

bool WebLaunch::arguments(const Query& query, bool browserChinese, int canvasWidth, int canvasHeight,
                          std::vector<std::string>& args, std::string& error) {
    if (!query.script.empty() && !isScriptName(query.script)) {
        error = "script=" + query.script + ": not a script name (letters, digits, '-', '_', '.')";
        return false;
    }
    if (!query.seed.empty() && !isDigits(query.seed)) {
        error = "seed=" + query.seed + ": not a number";
        return false;
    }
    if (!query.lang.empty() && query.lang != "en" && query.lang != "zh") {
        error = "lang=" + query.lang + ": en or zh";
        return false;
    }
    if (!query.window.empty() && !isWindowSize(query.window)) {
        error = "window=" + query.window + ": WIDTHxHEIGHT in pixels";
        return false;
    }
    const bool chinese = query.lang.empty() ? browserChinese : query.lang == "zh";
    args = {"volleyhold", "--resources", RESOURCE_FOLDER,      "--save-dir",
            SAVE_FOLDER,  "--lang",      chinese ? "zh" : "en"};
    std::string window = query.window;
    if (query.script.empty()) {
        args.insert(args.end(), {"--renderer", "software"});
        // A window from the query wins over the canvas; a canvas of 1280 by 720 becomes
        // "1280x720". A script run ignores the canvas size.
        if (window.empty() && canvasWidth > 0 && canvasHeight > 0) {
            window = std::to_string(canvasWidth) + "x" + std::to_string(canvasHeight);
        }
    } else {
        args.insert(args.end(), {"--headless", "--script", std::string(SCRIPT_FOLDER) + "/" + query.script,
                                 "--dump", DUMP_FILE});
    }
    if (!window.empty()) {
        args.insert(args.end(), {"--window", window});
    }
    if (!query.seed.empty()) {
        args.insert(args.end(), {"--seed", query.seed});
    }
    return true;
}
