#pragma once

#include <cstdint>
#include <string>

// Strict reading of numbers typed on the command line and in scripts: the whole text must be the number
// (no sign on its own, no trailing letters, no spaces), in plain decimal.
class NumberText {
  public:
    // An integer in [low, high]; false (out unchanged) otherwise.
    static bool parseLong(const std::string& text, long low, long high, long& out);
    // The same for 64-bit values, whatever the width of long (32 bits in a browser).
    static bool parseInt64(const std::string& text, int64_t low, int64_t high, int64_t& out);
    // An integer in [0, 2^32 - 1] (a seed), whatever the width of long; false (out unchanged) otherwise.
    static bool parseUint32(const std::string& text, uint32_t& out);
    // A finite decimal number; false (out unchanged) otherwise.
    static bool parseFloat(const std::string& text, float& out);
};
