#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vh {

// Breaks UTF-8 text into lines: at every "\n", and, when a width is given, before the word that would
// not fit. Words are runs between blanks; CJK characters can break on either side. A word wider than
// the whole width is cut between characters. Blanks at a break are dropped.
class TextLines {
  public:
    // Width of a piece of text in the caller's units.
    using Measure = std::function<float(const std::string&)>;

    // Writes the lines of `text` into `lines`, reusing the strings it holds, so a label laid out again
    // allocates nothing once its buffers have grown; `maxWidth` <= 0 breaks only at "\n".
    static void split(const std::string& text, float maxWidth, const Measure& measure,
                      std::vector<std::string>& lines);
    // The code points of `text`; a malformed byte becomes U+FFFD.
    static std::vector<char32_t> decode(const std::string& text);
    // The code point starting at byte `index` of `text` (decoded as `decode` does), moving `index` past
    // it; `index` must be below the size of `text`.
    static char32_t decodeNext(const std::string& text, size_t& index);
    // UTF-8 bytes of one code point.
    static std::string encode(char32_t codePoint);
    // True for CJK ideographs, kana, hangul and full-width forms (text the Latin font cannot show).
    static bool isCJK(char32_t codePoint);
    // True when any character of `text` is CJK.
    static bool containsCJK(const std::string& text);
};

}  // namespace vh
