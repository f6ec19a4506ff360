#include "OptionParser.h"

#include <getopt.h>

#include <algorithm>
#include <utility>

namespace {

// Where an option's help text starts in --help.
constexpr size_t HELP_COLUMN = 30;
// getopt_long returns this (plus the option's index) for a long option without a short name.
constexpr int LONG_ONLY_BASE = 256;

// What getopt_long refused in `word`: a long flag given a value, or a name it does not know (or that
// abbreviates more than one).
std::string unknownOption(const std::string& word) {
    if (!word.starts_with("--")) {
        return "unknown option '" + word + "'";
    }
    const size_t equals = word.find('=');
    if (equals != std::string::npos && optopt != 0) {
        return word.substr(0, equals) + " takes no value: '" + word + "'";
    }
    return "unknown or ambiguous option '" + word + "'";
}

}  // namespace

OptionParser::OptionParser(std::string program, std::vector<Option> options)
    : _program(std::move(program)), _options(std::move(options)) {}

bool OptionParser::given(const std::string& name) const {
    return std::find(_given.begin(), _given.end(), name) != _given.end();
}

bool OptionParser::applyValue(const Option& option, const char* value, std::string& error) {
    const std::string dashed = std::string("--") + option.name;
    if (option.takes == Takes::NOTHING) {
        if (given(option.name)) {
            error = dashed + " is given twice";
            return false;
        }
        _given.push_back(option.name);
        return option.apply("");
    }
    const std::string text = value ? value : "";
    if (option.takes == Takes::PATH && text.starts_with("--")) {
        error = dashed + " needs " + option.valueName + ", not the option '" + text +
                "' (a name starting with -- is written ./" + text + ")";
        return false;
    }
    _given.push_back(option.name);
    if ((option.takes == Takes::PATH && text.empty()) || !option.apply(text)) {
        error = "bad value '" + text + "' for " + dashed + " (expected " +
                (option.expected ? option.expected : option.valueName) + ")";
        return false;
    }
    return true;
}

bool OptionParser::parse(int argc, const char* const* argv, std::string& error) {
    std::vector<option> longOptions;
    // '+': stop at the first word that is not an option; ':': report a missing value apart.
    std::string shortOptions = "+:";
    for (size_t i = 0; i < _options.size(); ++i) {
        const Option& o = _options[i];
        const int code = o.shortName ? o.shortName : LONG_ONLY_BASE + static_cast<int>(i);
        longOptions.push_back(
            {o.name, o.takes == Takes::NOTHING ? no_argument : required_argument, nullptr, code});
        if (o.shortName) {
            shortOptions += o.shortName;
            shortOptions += o.takes == Takes::NOTHING ? "" : ":";
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});
    _given.clear();
    // getopt_long keeps its place in globals: 0 starts a fresh scan, and its own messages stay off so
    // that every refusal is one line of ours.
    optind = 0;
    opterr = 0;
    // getopt_long never writes into argv with '+' first in the option string; it only takes char**.
    char** args = const_cast<char**>(argv);
    for (;;) {
        const int code = getopt_long(argc, args, shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1) {
            break;
        }
        const std::string word = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (code == '?') {
            error = unknownOption(word) + " (see --help)";
            return false;
        }
        if (code == ':') {
            error = word + " needs a value (see --help)";
            return false;
        }
        const Option* option = nullptr;
        for (size_t i = 0; i < _options.size() && !option; ++i) {
            const int own =
                _options[i].shortName ? _options[i].shortName : LONG_ONLY_BASE + static_cast<int>(i);
            option = own == code ? &_options[i] : nullptr;
        }
        if (!option || !applyValue(*option, optarg, error)) {
            return false;
        }
    }
    if (optind < argc) {
        error =
            std::string("unexpected argument '") + argv[optind] + "': " + _program + " takes options only";
        return false;
    }
    return true;
}

std::string OptionParser::optionsHelp() const {
    std::string text;
    for (const Option& option : _options) {
        std::string left = option.shortName ? std::string("  -") + option.shortName + ", --" : "      --";
        left += option.name;
        if (option.valueName) {
            left += std::string(" ") + option.valueName;
        }
        left.resize(std::max(left.size() + 2, HELP_COLUMN), ' ');
        text += left + option.help + "\n";
    }
    return text;
}
