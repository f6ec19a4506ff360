// The bitmap-font reader: any text gives a font or an error, and every glyph it keeps is usable.
#include <cstdint>
#include <string>

#include "vh/text/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vh::BMFontConfiguration font;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (font.initWithString(text, "dir/", error)) {
        for (char32_t c : {U'0', U'A', U' ', U'\0', char32_t(0x10FFFF)}) {
            if (const vh::BMFontConfiguration::Glyph* glyph = font.getGlyph(c)) {
                (void)font.getPagePath(glyph->page);
            }
            (void)font.getKerning(c, U'A');
        }
    }
    return 0;
}
