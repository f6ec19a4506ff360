#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vh/base/Types.h"

namespace vh {

// One bitmap font: the AngelCode text ".fnt" description of its glyphs on page images. Units are pixels
// of the page image; y offsets run down from the top of the line.
class BMFontConfiguration {
  public:
    struct Glyph {
        Rect rect;           // on the page image, origin top left
        float xOffset = 0;   // from the pen to the glyph's left edge
        float yOffset = 0;   // from the line top down to the glyph's top edge
        float xAdvance = 0;  // pen movement after the glyph
        int page = 0;
    };

    // Reads the description `text` of a font whose page images lie in `directory` (ends with "/").
    // False (with `error` set) when the text has no "common" line, no page or no glyph. A page, char or
    // kerning line whose id or page number is not an integer in range (page ids 0..63, code points up
    // to U+10FFFF) is skipped.
    bool initWithString(const std::string& text, const std::string& directory, std::string& error);

    // The glyph of `codePoint`, or null when the font has none.
    const Glyph* getGlyph(char32_t codePoint) const;
    // Extra pen movement between the pair (0 when the font lists none).
    float getKerning(char32_t first, char32_t second) const;
    // Pixels from one line's top to the next.
    float getLineHeight() const { return _lineHeight; }
    // Full path of page `page`'s image, or "" when there is no such page.
    std::string getPagePath(int page) const;

  private:
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _kernings;  // (first << 32 | second) -> amount
    std::vector<std::string> _pages;                // full paths, by page id
    float _lineHeight = 0;
};

}  // namespace vh
