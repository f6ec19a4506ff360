#pragma once

#include <functional>
#include <string>

#include "ShellOptions.h"

// The desktop program: reads the command line, prepares the save folder, settings store, language and
// random seed, registers the desktop host, brings the game up through the engine's automation core and
// runs it (windowed play, or a script), then writes the dump and shuts down.
// Exit codes: 0 finished, 1 the engine or the game could not start (no display, no resources), 2 bad
// command line or script.
class Shell {
  public:
    // What a program built on the shell changes in the host once the desktop host registered its
    // methods (the browser build answers ads and purchases its own way); empty = nothing.
    using HostSetup = std::function<void()>;

    // Runs the whole program; returns its exit code.
    static int run(int argc, const char* const* argv, const HostSetup& hostSetup = {});

    // The save folder: --save-dir, else $XDG_DATA_HOME/volleyhold, else $HOME/.local/share/volleyhold.
    static std::string resolveSaveDir(const ShellOptions& options);
    // The resource root: --resources, else share/games/volleyhold beside the executable's games/ folder
    // when it holds the generated resources (an installed game), else the Resources folder beside the
    // executable (the build tree); "" when neither holds them.
    static std::string resolveResources(const ShellOptions& options);
    // True when the game should speak Chinese: --lang, else the first set of LC_ALL, LC_MESSAGES, LANG
    // starting with "zh".
    static bool resolveChinese(const ShellOptions& options);
};
