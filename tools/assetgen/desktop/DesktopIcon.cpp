// The application icon for desktop menus ("desktop"): a stone tower on a sky-blue rounded badge with
// a drawn bow and an arrow flying up and away, in the shared look. It is drawn once per size the
// hicolor icon theme gets (the install rules rename each file to share/icons/hicolor/NxN/apps/), in
// a 256 x 256 design space scaled to the size, so every size is a clean drawing, not a resample.

#include <cmath>
#include <string>

#include "AssetRegistry.h"
#include "draw/Canvas.h"
#include "draw/Figure.h"
#include "draw/Palette.h"
#include "output/AssetOutput.h"

namespace {

constexpr const char* kDir = "desktop";
constexpr double kDesign = 256;  // design units across the icon
constexpr int kSizes[] = {48, 64, 128, 256};

void badge(cairo_t* cr) {
    Palette::roundedRect(cr, 8, 8, 240, 240, 44);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    const Colour top = Palette::kSky.lighter(0.25);
    const Colour bottom = Palette::kSky.darker(0.25);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    Palette::outline(cr, 8);
    cairo_new_path(cr);
}

// A crenellated stone tower standing on the badge's lower left.
void tower(cairo_t* cr) {
    cairo_save(cr);
    Palette::roundedRect(cr, 8, 8, 240, 240, 44);
    cairo_clip(cr);
    Figure::polygon(cr,
                    {{30, 252},
                     {30, 120},
                     {46, 120},
                     {46, 100},
                     {70, 100},
                     {70, 120},
                     {88, 120},
                     {88, 100},
                     {112, 100},
                     {112, 120},
                     {128, 120},
                     {128, 252}},
                    Palette::kStone);
    // Block joints.
    Palette::setColour(cr, Palette::kOutline, 0.55);
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 4; ++row) {
        const double y = 150 + row * 28;
        cairo_move_to(cr, 32, y);
        cairo_line_to(cr, 126, y);
        const double x = row % 2 == 0 ? 64 : 96;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 28);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A bow drawn full on the tower top, aiming up and to the right, its arrow nocked on the string.
void bowAndArrow(cairo_t* cr) {
    const double angle = -0.62;  // radians, the aim above the horizon
    cairo_save(cr);
    cairo_translate(cr, 104, 104);
    cairo_rotate(cr, angle);
    // The limbs: an arc bent towards the aim, the string pulled back to the nock at (-34, 0).
    cairo_arc(cr, -18, 0, 66, -1.15, 1.15);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 17);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kWood.lighter(0.1));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    const double tipX = -18 + 66 * std::cos(1.15);
    const double tipY = 66 * std::sin(1.15);
    cairo_move_to(cr, tipX, -tipY);
    cairo_line_to(cr, -34, 0);
    cairo_line_to(cr, tipX, tipY);
    Palette::setColour(cr, Palette::kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Shaft from the nock through the bow, head and fletching; the arrow points along +x.
    Figure::limb(cr, -34, 0, 96, 0, 9, Palette::kWood.lighter(0.35));
    Figure::polygon(cr, {{92, -15}, {124, 0}, {92, 15}}, Palette::kSteel);
    Figure::polygon(cr, {{-30, -4}, {-12, -4}, {-22, -18}, {-40, -18}}, Palette::kFire);
    Figure::polygon(cr, {{-30, 4}, {-12, 4}, {-22, 18}, {-40, 18}}, Palette::kFire);
    cairo_restore(cr);
}

Canvas icon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, size / kDesign, size / kDesign);
    badge(cr);
    tower(cr);
    bowAndArrow(cr);
    return canvas;
}

void generateDesktopIcon(AssetOutput& out) {
    for (int size : kSizes) {
        out.writeImage(kDir, "volleyhold_" + std::to_string(size) + ".png", icon(size), "desktop");
    }
}

}  // namespace

ASSETGEN_MODULE(generateDesktopIcon);
