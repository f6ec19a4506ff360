#pragma once

#include <pango/pangocairo.h>

#include <string>

// The fonts the game ships in "fonts/" and the only fonts the generator draws text with.
// install() builds a private fontconfig configuration holding just these files (no system
// fonts, no system configuration), so text looks the same on every machine and Chinese text
// falls back to the CJK font.
class ShippedFonts {
  public:
    // Latin family (regular and bold files) and the CJK family.
    static constexpr const char* kLatinFamily = "DejaVu Sans";
    static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
    // Folder of the shipped fonts in the resource tree.
    static constexpr const char* kFontDir = "fonts";

    // Registers the shipped font files; call once before any thread draws text. False (with a
    // message on stderr) when a font file is missing.
    static bool install();
    // A layout for text in cr with the shipped fonts at pixelSize, Latin first, CJK after it.
    // Safe to call from any thread (each thread has its own font map). Caller unrefs it.
    static PangoLayout* createLayout(cairo_t* cr, const std::string& text, double pixelSize, bool bold);
    // Source path of a shipped file by its file name, "" when it is not one of them.
    static std::string sourcePath(const std::string& fileName);
};
