/*
 * Reads numbers with std::from_chars, which ignores the locale and takes neither leading spaces
 * nor a plus sign, and stores a result once it passes.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

bool NumberText::parseLong(const std::string& text, long low, long high, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool NumberText::parseFloat(const std::string& text, float& out) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts inf and nan, so isfinite has to turn them away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}
