/*
 * Turns a Setup into a text script for the game shell, plays it through a ShellRun and reads the
 * resulting JSON dumps back by index. play must come before the readers, because it both has the
 * files written and sets the sample count on which the final-dump readers depend.
 */
#include "ScriptedBattle.h"

#include <sstream>

namespace {

// Scene ids of the scene manager.
constexpr int TITLE_SCENE = 1;
constexpr int BATTLE_SCENE = 5;
// The spell-selection window's start button, design units (1024 x 768).
constexpr int START_BUTTON_X = 512;
constexpr int START_BUTTON_Y = 164;

}  // namespace

std::string ScriptedBattle::script(const Setup& setup) {
    std::ostringstream text;
    for (const auto& [key, level] : setup.research) {
        text << "set " << key << " " << level << "\n";
    }
    text << "scene " << TITLE_SCENE << "\n"
         << "param stage " << setup.stage << "\n"
         << "scene " << BATTLE_SCENE << "\n"
         << "autoplay " << (setup.autoplay ? "on" : "off") << "\n";
    if (!setup.autoplay) {
        // The built-in player presses start itself; without it the script does, as a player would.
        text << "tap " << START_BUTTON_X << " " << START_BUTTON_Y << "\n";
    }
    // Whole division drops a remainder: 12000 ms at 5000 ms gives 2 samples, sample0 and sample1,
    // and the script quits at 10000 ms. play repeats this division, so both must change together.
    const long samples = setup.durationMs / setup.sampleMs;
    for (long i = 0; i < samples; ++i) {
        text << "wait " << setup.sampleMs << "\n"
             << "dump " << sampleName(static_cast<size_t>(i)) << "\n";
    }
    text << "quit\n";
    return text.str();
}

int ScriptedBattle::play(const Setup& setup) {
    _sampleCount = static_cast<size_t>(setup.durationMs / setup.sampleMs);
    return _shell.runScript(script(setup), {"--seed", std::to_string(setup.seed)});
}

std::string ScriptedBattle::sampleText(size_t i) const {
    return _shell.readFile(sampleName(i));
}

rapidjson::Document ScriptedBattle::sample(size_t i) const {
    rapidjson::Document dump;
    dump.Parse(sampleText(i).c_str());
    return dump;
}

std::string ScriptedBattle::sampleName(size_t i) {
    return "sample" + std::to_string(i) + ".json";
}
