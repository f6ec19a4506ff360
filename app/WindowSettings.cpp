/*
 * Keeps the window's size and fullscreen flag in a text file that load and save agree on. Loading
 * goes line by line and changes a field only once its value has passed the check, so fields
 * without a good line keep what they had. Saving builds the whole text first and hands it over in
 * one replacement.
 */
#include "WindowSettings.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "NumberText.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"

namespace {

constexpr long MIN_SIDE = 64;     // pixels; a smaller window is a broken file, not a choice
constexpr long MAX_SIDE = 16384;  // pixels

}  // namespace

std::string WindowSettings::defaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    // A variable that is set but empty counts as unset.
    if (configHome && *configHome) {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME the path is relative to the current directory:
        // ./.config/volleyhold/window.ini.
        folder = std::filesystem::path(home ? home : ".") / ".config";
    }
    return (folder / "volleyhold" / "window.ini").string();
}

bool WindowSettings::load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNumber;
        // getline removes only the newline; a carriage return left by a CRLF file would make
        // "true" fail the comparison below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t equals = line.find('=');
        // Splits at the first '='. Without one, equals is npos and substr takes the whole line as
        // the key.
        std::string key = line.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        long number = 0;
        if (key == "width" && NumberText::parseLong(value, MIN_SIDE, MAX_SIDE, number)) {
            width = static_cast<int>(number);
        } else if (key == "height" && NumberText::parseLong(value, MIN_SIDE, MAX_SIDE, number)) {
            height = static_cast<int>(number);
        } else if (key == "fullscreen" && (value == "true" || value == "false")) {
            fullscreen = value == "true";
        } else {
            vh::logWarn("SHELL: %s line %d skipped: '%s'", path.c_str(), lineNumber, line.c_str());
        }
    }
    return true;
}

bool WindowSettings::save(const std::string& path) const {
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows up as the failure of
    // replaceFile below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string text =
        "# Volleyhold's window, written when the game closes\nwidth=" + std::to_string(width) +
        "\nheight=" + std::to_string(height) + "\nfullscreen=" + (fullscreen ? "true" : "false") + "\n";
    if (const int failure = vh::FileUtils::replaceFile(text, path); failure != 0) {
        vh::logError("SHELL: window settings [%s] not written (%s)", path.c_str(), std::strerror(failure));
        return false;
    }
    return true;
}
