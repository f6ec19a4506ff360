#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vh {

// Breaks UTF-8 text into lines: at every "\n", and, when a width is given, at the last line-break
// opportunity before the text that would not fit. Opportunities follow the Unicode line-breaking rules
// (libunibreak): English breaks after spaces and hyphens, Chinese between ideographs, and no line starts
// with closing punctuation ("，", "。", "）"...) or ends with opening punctuation ("（", "「"...). A piece
// between opportunities wider than the whole width is cut between characters. Blanks at a break are
// dropped.
class TextLines {
  public:
    // Width of a piece of text in the caller's units.
    using Measure = std::function<float(const std::string&)>;

    // Writes the lines of `text` into `lines`, reusing the strings it holds, so a label laid out again
    // allocates nothing once its buffers have grown; `maxWidth` <= 0 breaks only at "\n". False when a
    // piece had to be cut between characters to fit (a label can then try a smaller font).
    static bool split(const std::string& text, float maxWidth, const Measure& measure,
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
