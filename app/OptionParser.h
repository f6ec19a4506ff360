#pragma once

#include <functional>
#include <string>
#include <vector>

// A command line in the GNU style, read with getopt_long from the C library: `--opt value` and
// `--opt=value`, unambiguous abbreviations of long names, short names such as `-h`, and "--" ending the
// options. One table of options gives both the parser and the --help text, so the help always lists
// every option. A value that must name a file or folder may not start with "--": `--save-dir --headless`
// is a forgotten value, not a folder named "--headless". A flag given twice is refused; an option with
// a value given twice keeps the last value, as GNU programs do.
class OptionParser {
  public:
    enum class Takes {
        NOTHING,  // a flag
        VALUE,    // any value the option's apply accepts
        PATH      // a file or folder: not empty, not starting with "--"
    };
    struct Option {
        const char* name;  // the long name without its dashes, e.g. "save-dir"
        char shortName;    // 0 for none
        Takes takes;
        const char* valueName;  // shown in the help, e.g. "DIR"; nullptr for a flag
        const char* help;
        // Stores the value (or, for a flag, notes it); false when the value is bad.
        std::function<bool(const std::string&)> apply;
        // What a bad value is told it should be, with its range ("N in 1..256"); nullptr: valueName.
        const char* expected = nullptr;
    };

    // `program` names the program in messages; `options` is the table, in the order --help lists it.
    OptionParser(std::string program, std::vector<Option> options);

    // Reads argv[1..argc-1]. False with a one-line message in error for an unknown or ambiguous option, a
    // missing or bad value, a flag given twice or a word that is not an option.
    bool parse(int argc, const char* const* argv, std::string& error);
    // True when the last parse met the option of this long name.
    bool given(const std::string& name) const;
    // The options of the table, "--name VALUE" then its help, one per line, as --help prints them.
    std::string optionsHelp() const;

  private:
    bool applyValue(const Option& option, const char* value, std::string& error);

    std::string _program;
    std::vector<Option> _options;
    std::vector<std::string> _given;  // long names met by the last parse, in order
};
