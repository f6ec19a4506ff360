/*
 * Reads numbers strictly: a value is parsed into a local, checked for leftovers and range, and
 * only then stored in out. The integer readers share that pattern through from_chars, and
 * parseFloat falls back to strtof where the library lacks it.
 */
#include "NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

template <typename Integer>
bool parseInteger(const std::string& text, Integer low, Integer high, Integer& out) {
    Integer value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars reports an error for empty text, a leading space or '+', and overflow. The
    // pointer check catches what follows the digits, as in "12a".
    if (ec != std::errc() || ptr != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool NumberText::parseLong(const std::string& text, long low, long high, long& out) {
    return parseInteger(text, low, high, out);
}

bool NumberText::parseInt64(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    return parseInteger(text, low, high, out);
}

bool NumberText::parseUint32(const std::string& text, uint32_t& out) {
    // The wider type lets 4294967296 parse and then fail the range check. Being unsigned, it also
    // makes from_chars refuse "-1".
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value > UINT32_MAX) {
        return false;
    }
    out = static_cast<uint32_t>(value);
    return true;
}

bool NumberText::parseFloat(const std::string& text, float& out) {
    float value = 0;
#if __cpp_lib_to_chars >= 201611L
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", so they are refused here.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return false;
    }
#else
    // A standard library without floating-point from_chars (the browser build's): strtof, held to the
    // same form (no leading space or '+', no hexadecimal, the whole text) and the same range.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos) {
        return false;
    }
    char* stop = nullptr;
    // strtof sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    value = std::strtof(text.c_str(), &stop);
    if (errno == ERANGE || stop != text.c_str() + text.size() || !std::isfinite(value)) {
        return false;
    }
#endif
    out = value;
    return true;
}
