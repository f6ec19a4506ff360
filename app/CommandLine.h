#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ShellOptions.h"

// The command line of `volleyhold`: one table of options that both the parser and the --help text are
// made from, so the help always lists every option.
class CommandLine {
  public:
    // Parses argv[1..argc-1] into options; false with a one-line message in error on a bad option.
    static bool parse(int argc, const char* const* argv, ShellOptions& options, std::string& error);
    // The usage text printed by --help: one line per option, then one per key.
    static std::string helpText();
    // Every key the desktop game reacts to and what it does (--help and the README list them all).
    static const std::vector<std::pair<std::string, std::string>>& keys();
};
