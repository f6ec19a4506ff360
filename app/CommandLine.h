#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ShellOptions.h"

// The command line of `volleyhold`, in the GNU style (see OptionParser): one table of options that both
// the parser and the --help text are made from, so the help always lists every option. A combination
// that cannot do what it says (a replay with a script, a headless run that never ends, a flag that only
// another mode reads) is refused with a line naming both options and why.
class CommandLine {
  public:
    // Parses argv[1..argc-1] into options; false with a one-line message in error on a bad option or a
    // refused combination.
    static bool parse(int argc, const char* const* argv, ShellOptions& options, std::string& error);
    // The usage text printed by --help: one line per option, then one per key.
    static std::string helpText();
    // The text printed by --version: name, version and the commit the build was made from.
    static std::string versionText();
    // Every key the desktop game reacts to and what it does (--help and the README list them all).
    static const std::vector<std::pair<std::string, std::string>>& keys();
};
