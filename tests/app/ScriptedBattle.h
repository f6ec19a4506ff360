#pragma once

#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "ShellRun.h"

// One battle of the real `volleyhold` executable, headless with the null renderer and a fixed seed, in
// ShellRun's fresh save folder and under its watchdog. The script opens the battle the way a player
// arrives at it: research levels written to the settings store, the title (which writes the first-run
// values and loads the upgrade levels), the stage number, the battle scene. The state is then dumped
// every sampleMs of game time until durationMs has passed; the last of those dumps is the final one.
class ScriptedBattle {
  public:
    struct Setup {
        int stage = 1;
        bool autoplay = true;                               // the built-in player plays; else no input
        std::vector<std::pair<std::string, int>> research;  // settings key, upgrade level
        long durationMs = 120000;                           // ms of game time played; at least sampleMs
        long sampleMs = 5000;                               // ms of game time between dumps; above 0
        int seed = 1;
    };

    // The whole script for setup.
    static std::string script(const Setup& setup);

    // Plays setup through the executable; returns its exit code (0 when the script ran to its end).
    int play(const Setup& setup);

    // Number of dumps the script asks for.
    size_t getSampleCount() const { return _sampleCount; }
    // The text of dump i, taken (i + 1) * sampleMs after the battle opened; "" when it was not written.
    std::string sampleText(size_t i) const;
    // Dump i parsed; not an object when it is missing or malformed.
    rapidjson::Document sample(size_t i) const;
    // The text of the last dump.
    std::string finalText() const { return sampleText(_sampleCount - 1); }
    // The last dump parsed.
    rapidjson::Document finalDump() const { return sample(_sampleCount - 1); }
    // Everything the run printed.
    const std::string& output() const { return _shell.output(); }

  private:
    static std::string sampleName(size_t i);

    ShellRun _shell;
    size_t _sampleCount = 0;
};
