#pragma once

#include <string>
#include <vector>

#include "draw/Canvas.h"
#include "draw/Palette.h"
#include "fonts/BitmapFontStyle.h"

// A bitmap font drawn from a style: every glyph rendered once into one page image, and the
// AngelCode BMFont text description ("info", "common", "page", "chars" and one "char" line per
// glyph) the engine's bitmap-font labels read. Glyph cells never overlap on the page.
class BitmapFont {
  public:
    // Draws and packs all glyphs of the style.
    explicit BitmapFont(BitmapFontStyle style);

    // "<name>.fnt" and "<name>_0.png".
    std::string fntFileName() const;
    std::string pageFileName() const;

    // The page image holding every glyph.
    const Canvas& page() const { return pageImage; }

    // The .fnt text, with the page named by pageFileName().
    std::string fntText() const;

  private:
    struct Glyph {
        char character;
        int x, y, width, height;  // cell on the page, pixels from the top left
        int advance;              // pen advance to the next glyph
    };

    Canvas drawGlyph(char character, int& advance) const;
    void pack(std::vector<Canvas>& cells);

    BitmapFontStyle style;
    int lineHeight = 0;
    int baseline = 0;  // from the top of a line
    std::vector<Glyph> glyphs;
    Canvas pageImage;
};
