#include "vh/text/BMFontConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace vh {

namespace {

// Page ids above this are taken as damage (they would only grow the page list).
constexpr size_t kMaxPages = 64;

// The key=value pairs of one line after its tag; values may be quoted.
std::unordered_map<std::string, std::string> attributesOf(const std::string& line, size_t from) {
    std::unordered_map<std::string, std::string> attributes;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t equals = line.find('=', i);
        if (equals == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, equals - i);
        size_t valueStart = equals + 1;
        size_t valueEnd;
        if (valueStart < line.size() && line[valueStart] == '"') {
            ++valueStart;
            valueEnd = line.find('"', valueStart);
            if (valueEnd == std::string::npos) {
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

float number(const std::unordered_map<std::string, std::string>& attributes, const char* key) {
    const auto found = attributes.find(key);
    return found == attributes.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

uint64_t pairKey(char32_t first, char32_t second) {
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
        if (tag == "common") {
            common = true;
            _lineHeight = number(attributes, "lineHeight");
        } else if (tag == "page") {
            const auto id = static_cast<size_t>(number(attributes, "id"));
            const auto file = attributes.find("file");
            if (id < kMaxPages && file != attributes.end()) {
                _pages.resize(std::max(_pages.size(), id + 1));
                _pages[id] = directory + file->second;
            }
        } else if (tag == "char") {
            Glyph glyph;
            glyph.rect = Rect(number(attributes, "x"), number(attributes, "y"), number(attributes, "width"),
                              number(attributes, "height"));
            glyph.xOffset = number(attributes, "xoffset");
            glyph.yOffset = number(attributes, "yoffset");
            glyph.xAdvance = number(attributes, "xadvance");
            glyph.page = static_cast<int>(number(attributes, "page"));
            _glyphs[static_cast<char32_t>(number(attributes, "id"))] = glyph;
        } else if (tag == "kerning") {
            _kernings[pairKey(static_cast<char32_t>(number(attributes, "first")),
                              static_cast<char32_t>(number(attributes, "second")))] =
                number(attributes, "amount");
        }
    }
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

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t codePoint) const {
    const auto found = _glyphs.find(codePoint);
    return found == _glyphs.end() ? nullptr : &found->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    const auto found = _kernings.find(pairKey(first, second));
    return found == _kernings.end() ? 0.0f : found->second;
}

std::string BMFontConfiguration::getPagePath(int page) const {
    if (page < 0 || static_cast<size_t>(page) >= _pages.size()) {
        return "";
    }
    return _pages[static_cast<size_t>(page)];
}

}  // namespace vh
