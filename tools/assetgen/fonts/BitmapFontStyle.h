#pragma once

#include <string>

#include "draw/Colour.h"

// How one bitmap font looks: bold shipped-font glyphs filled with a vertical gradient and ringed
// by an outline. Sizes in pixels.
struct BitmapFontStyle {
    std::string name;     // file stem: name + ".fnt", page name + "_0.png"
    std::string charset;  // ASCII characters the font holds
    double pixelSize = 40.0;
    double outline = 3.0;  // outline thickness outside the glyph
    Colour top;            // fill colour at the top of a glyph
    Colour bottom;         // fill colour at the baseline
    Colour outlineColour;
};
