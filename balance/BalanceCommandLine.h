#pragma once

#include <string>

#include "BalanceOptions.h"

// The command line of `volleyhold-balance`, in the GNU style (see OptionParser).
class BalanceCommandLine {
  public:
    // Parses argv[1..argc-1] into options; false with a one-line message in error on a bad option or a
    // combination that cannot do what it says (no mode, both modes, a sweep without --levels, an option
    // the chosen mode does not use).
    static bool parse(int argc, const char* const* argv, BalanceOptions& options, std::string& error);
    // The usage text printed by --help.
    static std::string helpText();
    // The text printed by --version: name, version and the commit the build was made from.
    static std::string versionText();
};
