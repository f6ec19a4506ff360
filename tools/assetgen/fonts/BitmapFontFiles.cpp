// The game's four bitmap number fonts, each a ".fnt" description with its page image in "fonts".
// Every font holds the digits and the few signs number labels combine them with.

#include "AssetRegistry.h"
#include "fonts/BitmapFont.h"
#include "output/AssetOutput.h"

namespace {

constexpr const char* kFontDir = "fonts";
constexpr const char* kNumberCharset = "0123456789/+-x:.%, ";

// Gold digits; labels tint them red or green (price too high / affordable), which a light
// gold fill keeps readable.
BitmapFontStyle upgradeNumbers() {
    return {"upgradenums",           kNumberCharset,          40.0, 3.5, Colour{1.0, 0.97, 0.62},
            Colour{0.96, 0.68, 0.1}, Colour{0.24, 0.12, 0.04}};
}

// Big hot digits for the combo counter.
BitmapFontStyle comboNumbers() {
    return {"combo",
            kNumberCharset,
            64.0,
            5.0,
            Colour{1.0, 0.86, 0.2},
            Colour{0.9, 0.2, 0.05},
            Colour{0.25, 0.05, 0.02}};
}

// Plain white page numbers.
BitmapFontStyle pageNumbers() {
    return {"pagenums",
            kNumberCharset,
            36.0,
            3.0,
            Colour{1.0, 1.0, 1.0},
            Colour{0.85, 0.87, 0.9},
            Colour{0.12, 0.1, 0.1}};
}

// Red level numbers on the parchment level tiles.
BitmapFontStyle redLevelNumbers() {
    return {"redlevelnums",           kNumberCharset,         40.0, 3.0, Colour{1.0, 0.42, 0.36},
            Colour{0.72, 0.05, 0.05}, Colour{0.2, 0.04, 0.03}};
}

void generateBitmapFonts(AssetOutput& out) {
    for (const BitmapFontStyle& style :
         {upgradeNumbers(), comboNumbers(), pageNumbers(), redLevelNumbers()}) {
        const BitmapFont font(style);
        out.writeImage(kFontDir, font.pageFileName(), font.page());
        out.writeFile(kFontDir, font.fntFileName(), font.fntText());
    }
}

}  // namespace

ASSETGEN_MODULE(generateBitmapFonts);
