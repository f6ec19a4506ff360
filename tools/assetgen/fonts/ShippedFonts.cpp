/*
 * Loads a fixed list of font files into a private fontconfig configuration, lays out text with it
 * and copies the same files to the output. install() must finish before the first layout, because
 * each thread builds its font map on first use and reads the configuration at that moment. The
 * configuration is shared by all threads, while the maps are not. createLayout() then builds a
 * fresh context and layout per call.
 */
#include "fonts/ShippedFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"

namespace {

struct FontFile {
    const char* name;
    const char* source;
};

constexpr FontFile kFontFiles[] = {
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

// Built once by install() before worker threads start; read-only afterwards.
FcConfig* privateConfig = nullptr;

// One Pango font map per thread: font maps are not thread-safe, the configuration is shared.
class ThreadFontMap {
  public:
    ThreadFontMap() {
        // The FreeType backend is asked for by name because the cast below needs a
        // fontconfig-based map. The call returns null if Pango's cairo support lacks that backend.
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (map && privateConfig) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), privateConfig);
        }
    }
    ~ThreadFontMap() {
        if (map) {
            g_object_unref(map);
        }
    }
    PangoFontMap* get() const { return map; }

  private:
    PangoFontMap* map = nullptr;
};

PangoFontMap* threadFontMap() {
    // Built on the thread's first call and released when the thread ends, so the pointer must not
    // be passed to another thread.
    thread_local ThreadFontMap fontMap;
    return fontMap.get();
}

void generateShippedFonts(AssetOutput& out) {
    for (const FontFile& font : kFontFiles) {
        std::ifstream file(font.source, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // A failed open leaves the stream in a failed state, so this check after the read catches
        // a missing file. The loop goes on, and the other fonts are still written.
        if (!file) {
            out.fail(std::string("font not found: ") + font.source);
            continue;
        }
        out.writeFile(ShippedFonts::kFontDir, font.name, bytes.str());
    }
}

}  // namespace

ASSETGEN_MODULE(generateShippedFonts);

bool ShippedFonts::install() {
    if (privateConfig) {
        return true;
    }
    FcConfig* config = FcConfigCreate();
    bool ok = true;
    for (const FontFile& font : kFontFiles) {
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(font.source))) {
            std::fprintf(stderr, "assetgen: cannot load font %s\n", font.source);
            // The loop continues so that one run reports every font that fails to load.
            ok = false;
        }
    }
    FcConfigBuildFonts(config);
    // Set even when a font failed, so text can still be drawn with those that loaded.
    privateConfig = config;
    return ok;
}

PangoLayout* ShippedFonts::createLayout(cairo_t* cr, const std::string& text, double pixelSize, bool bold) {
    PangoContext* context = pango_font_map_create_context(threadFontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and advances are not snapped to the pixel grid and keep their
    // proportions at every size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Copies the transform and resolution of cr into the context. If cr's transform changes later,
    // the layout needs another update before drawing.
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    // The layout keeps its own reference to the context.
    g_object_unref(context);
    // Pango tries a comma-separated family list in order for each character, so one string can mix
    // both fonts.
    std::string family = std::string(kLatinFamily) + "," + kCjkFamily;
    PangoFontDescription* description = pango_font_description_from_string(family.c_str());
    // An absolute size is in device units rather than points, so the resolution does not affect
    // it: 40 pixels is passed as 40 * PANGO_SCALE.
    pango_font_description_set_absolute_size(description, pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

std::string ShippedFonts::sourcePath(const std::string& fileName) {
    for (const FontFile& font : kFontFiles) {
        if (fileName == font.name) {
            return font.source;
        }
    }
    return "";
}
