#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "vh/text/BMFontConfiguration.h"

struct _TTF_Font;

namespace vh {

// The fonts labels draw with, each opened once: TrueType faces by (full path, size, outline) through
// SDL_ttf, and bitmap-font descriptions by file name. A TrueType file is read once, whole, and every
// face of it reads that copy: a label that shrinks its text to fit opens a face a size, and each face
// would otherwise seek and read the file again for every glyph table it touches. Main thread only.
class FontCache {
  public:
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // The one cache (created on first use; starts SDL_ttf).
    static FontCache* getInstance();
    // Closes every font (tests start over).
    static void destroyInstance();

    // The face of the font file at `fullPath` at `size` pixels, stroked `outline` pixels wide when > 0;
    // null with one "LABEL:" log line per file that cannot be opened.
    _TTF_Font* getTrueType(const std::string& fullPath, int size, int outline);
    // The description of the bitmap font `fntFile` (found through FileUtils); null with one "LABEL:" log
    // line per file that is missing or malformed.
    const BMFontConfiguration* getBitmapFont(const std::string& fntFile);

  private:
    FontCache();
    // The bytes of the file at `fullPath`, read on first use; empty when it cannot be read.
    const std::vector<uint8_t>& trueTypeFile(const std::string& fullPath);

    using FaceKey = std::tuple<std::string, int, int>;
    std::map<FaceKey, _TTF_Font*> _faces;  // owning
    // The bytes of each TrueType file opened, by full path; its faces read them until they close.
    std::unordered_map<std::string, std::vector<uint8_t>> _trueTypeFiles;
    std::unordered_map<std::string, std::unique_ptr<BMFontConfiguration>> _bitmapFonts;  // null: failed
    bool _ttfReady = false;
};

}  // namespace vh
