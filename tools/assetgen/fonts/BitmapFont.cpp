/*
 * Renders each character of a style into its own cell, packs the cells into rows on one page and
 * describes the result as text. The constructor does all the drawing: it fixes the line metrics,
 * draws the cells, then places them. cells and glyphs run in the same order, and pack() relies on
 * that to match an image to its position. fntText() only reads the finished layout.
 */
#include "fonts/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fonts/ShippedFonts.h"

namespace {

constexpr int kPageWidth = 512;      // pixels; glyph rows wrap here
constexpr int kSpacing = 2;          // empty pixels between cells, so filtering never bleeds
constexpr double kCapHeight = 0.73;  // digit height as a fraction of the pixel size

struct LineMetrics {
    int width;
    int height;
    int baseline;
};

LineMetrics measure(cairo_t* cr, const std::string& text, double pixelSize) {
    PangoLayout* layout = ShippedFonts::createLayout(cr, text, pixelSize, true);
    // The logical box is used rather than the ink box, so a space still has a width. Pango gives
    // the baseline in its own units, hence the division.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    LineMetrics metrics{logical.width, logical.height, pango_layout_get_baseline(layout) / PANGO_SCALE};
    g_object_unref(layout);
    return metrics;
}

}  // namespace

BitmapFont::BitmapFont(BitmapFontStyle fontStyle) : style(std::move(fontStyle)), pageImage(1, 1) {
    // Room for the outline plus one pixel for soft edges: an outline of 3.5 gives 5. drawGlyph()
    // must use the same value, or the baseline would not match the cells.
    const int pad = static_cast<int>(std::ceil(style.outline)) + 1;
    const LineMetrics line = measure(pageImage.cr(), "0", style.pixelSize);
    // drawGlyph() reads lineHeight and baseline, so both must be set before the loop.
    lineHeight = line.height + 2 * pad;
    baseline = line.baseline + pad;
    std::vector<Canvas> cells;
    for (char character : style.charset) {
        int advance = 0;
        cells.push_back(drawGlyph(character, advance));
        // The position stays 0, 0 until pack() assigns it.
        glyphs.push_back(Glyph{character, 0, 0, cells.back().width(), cells.back().height(), advance});
    }
    pack(cells);
}

Canvas BitmapFont::drawGlyph(char character, int& advance) const {
    const std::string text(1, character);
    const int pad = static_cast<int>(std::ceil(style.outline)) + 1;
    Canvas probe(1, 1);
    const LineMetrics metrics = measure(probe.cr(), text, style.pixelSize);
    Canvas cell(metrics.width + 2 * pad, lineHeight);
    // The advance is smaller than the cell, so neighbouring cells overlap on screen by part of
    // their padding. With outline 3.5 the cell adds 10 pixels to the text width and the advance
    // only 4.
    advance = metrics.width + static_cast<int>(std::lround(style.outline));
    cairo_t* cr = cell.cr();
    PangoLayout* layout = ShippedFonts::createLayout(cr, text, style.pixelSize, true);
    cairo_move_to(cr, pad, pad);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
    Palette::setColour(cr, style.outlineColour);
    // A stroke is centred on the path, so doubling the width puts the full outline thickness
    // outside. The fill painted next covers the inner half.
    cairo_set_line_width(cr, 2.0 * style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    const double bottom = baseline;
    // At pixel size 40 the gradient starts 29.2 pixels above the baseline. Past either end cairo
    // keeps the end colour, so a comma's tail takes the bottom colour.
    const double top = bottom - kCapHeight * style.pixelSize;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return cell;
}

void BitmapFont::pack(std::vector<Canvas>& cells) {
    int x = 0;
    int y = 0;
    int width = 0;
    for (Glyph& glyph : glyphs) {
        // The x > 0 test lets a cell wider than the page stand alone in a row instead of leaving
        // an empty row before it.
        if (x > 0 && x + glyph.width > kPageWidth) {
            x = 0;
            y += lineHeight + kSpacing;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kSpacing;
        width = std::max(width, glyph.x + glyph.width);
    }
    // The page is cut to the widest row and the last row's end, so it can be narrower than
    // kPageWidth. Positions must be final before it is created.
    pageImage = Canvas(width, y + lineHeight);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        cairo_set_source_surface(pageImage.cr(), cells[i].surface(), glyphs[i].x, glyphs[i].y);
        cairo_paint(pageImage.cr());
    }
    cairo_surface_flush(pageImage.surface());
}

std::string BitmapFont::fntFileName() const {
    return style.name + ".fnt";
}

std::string BitmapFont::pageFileName() const {
    return style.name + "_0.png";
}

std::string BitmapFont::fntText() const {
    std::ostringstream text;
    text << "info face=\"" << style.name << "\" size=" << std::lround(style.pixelSize)
         << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
         << kSpacing << "," << kSpacing << "\n";
    text << "common lineHeight=" << lineHeight << " base=" << baseline << " scaleW=" << pageImage.width()
         << " scaleH=" << pageImage.height() << " pages=1 packed=0\n";
    text << "page id=0 file=\"" << pageFileName() << "\"\n";
    text << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& glyph : glyphs) {
        // Going through unsigned char keeps the id from turning negative for bytes above 127.
        text << "char id=" << static_cast<int>(static_cast<unsigned char>(glyph.character))
             << " x=" << glyph.x << " y=" << glyph.y << " width=" << glyph.width << " height=" << glyph.height
             << " xoffset=0 yoffset=0 xadvance=" << glyph.advance << " page=0 chnl=15\n";
    }
    return text.str();
}
