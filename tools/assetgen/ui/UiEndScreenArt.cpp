// The battle end screen ("imgs_480_800/stats"): the victory and defeat panels (loose files) and
// the sheet "statspk" with the star slots and the back, retry and next buttons in both
// languages.
//
// The panels (600 x 480) carry no words; the screen puts the title 90 pixels from the top,
// the stars at 160, three lines of results at 220 to 300 and the buttons on the bottom edge.

#include <cmath>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"
#include "ui/UiTextButtons.h"

namespace {

constexpr const char* kDir = "imgs_480_800/stats";
constexpr double kTitleY = 90;  // pixels from the panel's top

void resultsPanel(cairo_t* cr) {
    UiPainter::panel(cr, 0, 30, 600, 420);
    // Plate the three result lines sit on.
    UiPainter::parchment(cr, 110, 196, 380, 128, 14);
}

// A laurel branch beside the title: a stem curving up and outwards with leaves along both
// sides; side -1 is the left branch, +1 the right.
void laurel(cairo_t* cr, double side) {
    const Figure::Point from{300 + side * 150, 178};
    const Figure::Point bend{300 + side * 262, 150};
    const Figure::Point to{300 + side * 228, 46};
    auto at = [&](double t) {
        const double u = 1 - t;
        return Figure::Point{u * u * from.first + 2 * u * t * bend.first + t * t * to.first,
                             u * u * from.second + 2 * u * t * bend.second + t * t * to.second};
    };
    cairo_move_to(cr, from.first, from.second);
    cairo_curve_to(cr, from.first + (bend.first - from.first) * 2 / 3,
                   from.second + (bend.second - from.second) * 2 / 3,
                   to.first + (bend.first - to.first) * 2 / 3, to.second + (bend.second - to.second) * 2 / 3,
                   to.first, to.second);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kLeaf.darker(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const Colour leaf = Palette::kLeaf.mix(Palette::kGold, 0.25);
    for (int i = 0; i < 8; ++i) {
        const double t = 0.08 + i * 0.12;
        const auto [x, y] = at(t);
        const auto [nx, ny] = at(t + 0.01);
        const double along = std::atan2(ny - y, nx - x);
        for (int face : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, along + face * 0.7);
            Palette::ellipse(cr, 13, 0, 13, 5.5);
            Palette::paintShape(cr, leaf, 2);
            cairo_restore(cr);
        }
    }
}

Canvas victoryPanel() {
    Canvas canvas(600, 480);
    cairo_t* cr = canvas.cr();
    UiPainter::glow(cr, 300, 90, 260, Palette::kGold, 0.55);
    resultsPanel(cr);
    laurel(cr, 1);
    laurel(cr, -1);
    UiPainter::ribbon(cr, 300, kTitleY, 300, 54, UiPainter::kButtonGreen.darker(0.1));
    UiPainter::star(cr, 300, 30, 24, true);
    return canvas;
}

Canvas defeatPanel() {
    Canvas canvas(600, 480);
    cairo_t* cr = canvas.cr();
    resultsPanel(cr);
    // A broken tower on each side: the wall has fallen.
    for (double x : {80.0, 520.0}) {
        UiIcons::tower(cr, x, 92, 70);
        Palette::setColour(cr, Palette::kOutline);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, x - 8, 62);
        cairo_line_to(cr, x + 4, 80);
        cairo_line_to(cr, x - 4, 96);
        cairo_line_to(cr, x + 6, 112);
        cairo_stroke(cr);
    }
    UiPainter::ribbon(cr, 300, kTitleY, 300, 54, Colour{0.4, 0.38, 0.42});
    UiIcons::sword(cr, 300, 34, 56, 1.2);
    return canvas;
}

Canvas starImage(bool filled) {
    Canvas canvas(80, 80);
    UiPainter::star(canvas.cr(), 40, 42, 36, filled);
    return canvas;
}

void generateEndScreenArt(AssetOutput& out) {
    out.writeImage(kDir, "gamewinbg.png", victoryPanel());
    out.writeImage(kDir, "gamefailbg.png", defeatPanel());
    SheetBuilder sheet(out, kDir, "statspk");
    sheet.add("statsstar0.png", starImage(false));
    sheet.add("statsstar1.png", starImage(true));
    UiTextButtons::add(sheet, "backbtn_up.png", "backbtn_down.png", "Back", "返回", 150, 72,
                       UiPainter::kButtonBlue);
    UiTextButtons::add(sheet, "retryplaybtn_up.png", "retryplaybtn_down.png", "Retry", "重玩", 150, 72,
                       UiPainter::kButtonOrange);
    UiTextButtons::add(sheet, "nextlevelbtn_up.png", "nextlevelbtn_down.png", "Next", "下一关", 150, 72,
                       UiPainter::kButtonGreen);
    sheet.finish();
}

}  // namespace

ASSETGEN_MODULE(generateEndScreenArt);
