#include "ui/UiFocusArt.h"

#include <cmath>

#include "AssetRegistry.h"
#include "draw/Canvas.h"
#include "draw/Palette.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"

namespace {

constexpr const char* kDir = "imgs_480_800/game";
constexpr int kCorner = 20;  // pixels a side; the ring's line runs along the top and left
constexpr int kEdgeLength = 4;
constexpr double kLine = 6;  // the bright line's thickness
constexpr Colour kRing{1.0, 0.86, 0.2};

// The ring's line in the top-left corner piece: a quarter circle joining the top and left sides,
// bright on a dark rim so it reads on light and dark screens alike.
void cornerPath(cairo_t* cr) {
    const double r = kCorner - kLine / 2 - 1;
    cairo_new_path(cr);
    cairo_move_to(cr, kCorner, kLine / 2 + 1);
    cairo_arc_negative(cr, kCorner, kCorner, r, -M_PI / 2, -M_PI);
    cairo_line_to(cr, kLine / 2 + 1, kCorner);
}

void strokeRing(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Palette::setColour(cr, Palette::kOutline, 0.85);
    cairo_set_line_width(cr, kLine + 2);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, kRing);
    cairo_set_line_width(cr, kLine - 1);
    cairo_stroke(cr);
}

Canvas corner() {
    Canvas canvas(kCorner, kCorner);
    cornerPath(canvas.cr());
    strokeRing(canvas.cr());
    return canvas;
}

// The top edge's cross-section: the same line as the corner's, across the whole width.
Canvas edge() {
    Canvas canvas(kEdgeLength, kCorner);
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, 0, kLine / 2 + 1);
    cairo_line_to(cr, kEdgeLength, kLine / 2 + 1);
    strokeRing(cr);
    return canvas;
}

// Cross hairs in a ring, open in the middle so the aimed-at monster stays visible.
Canvas aimMark() {
    constexpr double kSize = 56;
    constexpr double c = kSize / 2;
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 7, 0, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, c + (c - 2) * std::cos(a), c + (c - 2) * std::sin(a));
        cairo_line_to(cr, c + 9 * std::cos(a), c + 9 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Palette::setColour(cr, Palette::kOutline, 0.8);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Colour{1.0, 0.3, 0.2});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas;
}

void generateFocusArt(AssetOutput& out) {
    out.writeImage(kDir, "focus_corner.png", corner(), "ui");
    out.writeImage(kDir, "focus_edge.png", edge(), "ui");
}

}  // namespace

void UiFocusArt::addBattleFrames(SheetBuilder& sheet) {
    sheet.add("aim_mark.png", aimMark());
}

ASSETGEN_MODULE(generateFocusArt);
