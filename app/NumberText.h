#pragma once

#include <string>

// Strict reading of numbers typed on the command line and in scripts: the whole text must be the number
// (no sign on its own, no trailing letters, no spaces), in plain decimal.
class NumberText {
  public:
    // An integer in [low, high]; false (out unchanged) otherwise.
    static bool parseLong(const std::string& text, long low, long high, long& out);
    // A finite decimal number; false (out unchanged) otherwise.
    static bool parseFloat(const std::string& text, float& out);
};
