/*
 * Parses the text form of a bitmap font description into pages, glyphs and kerning pairs, then
 * answers lookups from those tables. initWithString goes line by line: the first word picks the
 * kind of line, attributesOf splits the rest into key=value pairs, and number and integer convert
 * them. Lines of other kinds are ignored, and only at the end is it decided whether enough was
 * found to use the font. The getters report something unknown through their return value, without
 * an error.
 */
#include "vh/text/BMFontConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "vh/base/NumberCast.h"

namespace vh {

namespace {

// Page ids above this are taken as damage (they would only grow the page list).
constexpr int kMaxPages = 64;
// The last Unicode code point; glyph and kerning ids beyond it are damage.
constexpr int kMaxCodePoint = 0x10FFFF;
// Can't be mistaken for a real value, because each range asked for below starts at 0.
constexpr int kInvalid = -1;

// The key=value pairs of one line after its tag; values may be quoted.
std::unordered_map<std::string, std::string> attributesOf(const std::string& line, size_t from) {
    std::unordered_map<std::string, std::string> attributes;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        // The key is everything up to the next equals sign, so text left without one at the end of
        // a line is dropped.
        const size_t equals = line.find('=', i);
        if (equals == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, equals - i);
        size_t valueStart = equals + 1;
        size_t valueEnd;
        // Quotes let a value contain blanks: file="my font.png" gives my font.png, while without
        // them the value would stop after "my".
        if (valueStart < line.size() && line[valueStart] == '"') {
            ++valueStart;
            valueEnd = line.find('"', valueStart);
            if (valueEnd == std::string::npos) {
                // A quote that is never closed takes the rest of the line. The position then ends
                // up past the end of the line, which finishes the outer loop.
                valueEnd = line.size();
            }
            i = valueEnd + 1;
        } else {
            valueEnd = line.find_first_of(" \t\r", valueStart);
            if (valueEnd == std::string::npos) {
                valueEnd = line.size();
            }
            i = valueEnd;
        }
        attributes[key] = line.substr(valueStart, valueEnd - valueStart);
    }
    return attributes;
}

// A missing key and text that isn't a number both give 0, so an omitted offset or kerning amount
// has no effect.
float number(const std::unordered_map<std::string, std::string>& attributes, const char* key) {
    const auto found = attributes.find(key);
    return found == attributes.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

// The integer attribute `key` when it is present, finite and within [low, high]; kInvalid otherwise.
int integer(const std::unordered_map<std::string, std::string>& attributes, const char* key, int low,
            int high) {
    const auto found = attributes.find(key);
    const double value = found == attributes.end() ? 0.0 : std::strtod(found->second.c_str(), nullptr);
    return toIntInRange(value, low, high, kInvalid);
}

uint64_t pairKey(char32_t first, char32_t second) {
    // The first code point fills the upper 32 bits and the second the lower, so order matters:
    // (65, 86) gives 279172874326, and (86, 65) gives another key. The cast must come before the
    // shift, as shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(first) << 32) | second;
}

}  // namespace

bool BMFontConfiguration::initWithString(const std::string& text, const std::string& directory,
                                         std::string& error) {
    std::istringstream lines(text);
    std::string line;
    bool common = false;
    while (std::getline(lines, line)) {
        const size_t tagEnd = line.find(' ');
        const std::string tag = line.substr(0, tagEnd);
        const auto attributes = attributesOf(line, tagEnd == std::string::npos ? line.size() : tagEnd);
        // Tags are compared whole, so a "chars" or "kernings" count line isn't taken for a "char"
        // or "kerning" line.
        if (tag == "common") {
            common = true;
            _lineHeight = number(attributes, "lineHeight");
        } else if (tag == "page") {
            const int id = integer(attributes, "id", 0, kMaxPages - 1);
            const auto file = attributes.find("file");
            if (id != kInvalid && file != attributes.end()) {
                const auto index = static_cast<size_t>(id);
                // Pages may come in any order. If id 2 comes first, the list grows to three
                // entries and 0 and 1 stay blank until their own lines fill them; max keeps a
                // lower id from shrinking it.
                _pages.resize(std::max(_pages.size(), index + 1));
                // Plain concatenation, so `directory` has to bring its own trailing separator.
                _pages[index] = directory + file->second;
            }
        } else if (tag == "char") {
            const int id = integer(attributes, "id", 0, kMaxCodePoint);
            Glyph glyph;
            glyph.page = integer(attributes, "page", 0, kMaxPages - 1);
            if (id == kInvalid || glyph.page == kInvalid) {
                continue;  // a damaged line: keep what the good lines give
            }
            glyph.rect = Rect(number(attributes, "x"), number(attributes, "y"), number(attributes, "width"),
                              number(attributes, "height"));
            glyph.xOffset = number(attributes, "xoffset");
            glyph.yOffset = number(attributes, "yoffset");
            glyph.xAdvance = number(attributes, "xadvance");
            // A later line with the same id replaces the earlier glyph. The page number isn't
            // compared with the page list here, since page lines may still follow.
            _glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            const int first = integer(attributes, "first", 0, kMaxCodePoint);
            const int second = integer(attributes, "second", 0, kMaxCodePoint);
            if (first != kInvalid && second != kInvalid) {
                _kernings[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                    number(attributes, "amount");
            }
        }
    }
    // Checked after the whole text is read because the order of lines is free. Only the first
    // problem is reported, and what was parsed stays in the tables even on failure.
    if (!common) {
        error = "no common line";
    } else if (_pages.empty() || _pages[0].empty()) {
        error = "no page 0";
    } else if (_glyphs.empty()) {
        error = "no glyphs";
    } else {
        return true;
    }
    return false;
}

// The pointer leads into the glyph table, so it must not be used after this configuration is gone.
const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t codePoint) const {
    const auto found = _glyphs.find(codePoint);
    return found == _glyphs.end() ? nullptr : &found->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    // The pair is looked up in reading order, the left character first, matching how the keys were
    // built.
    const auto found = _kernings.find(pairKey(first, second));
    return found == _kernings.end() ? 0.0f : found->second;
}

std::string BMFontConfiguration::getPagePath(int page) const {
    // Glyphs can name a page beyond the list, so the index is checked here rather than by the
    // caller.
    if (page < 0 || static_cast<size_t>(page) >= _pages.size()) {
        return "";
    }
    return _pages[static_cast<size_t>(page)];
}

}  // namespace vh
