// The pre-battle spell selection window ("imgs_480_800/game/magicselect"): its background, the
// card backgrounds (plain and equipped), the start button, the two scroll arrows and the ten
// spell icons, which the HUD buttons and the research hub show as well. All loose files.
//
// Layout of a card (190 x 330, the label positions the window puts over it): name on the top
// band, level badge at the top left, icon in the middle, mana cost just under the icon and the
// description on the parchment at the bottom.

#include <iterator>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"
#include "ui/UiSpellIcons.h"

namespace {

constexpr const char* kDir = "imgs_480_800/game/magicselect";
constexpr Colour kCardBand{0.22, 0.2, 0.4};

// By spell kind id - 1; tests/data/SpellTableTest.cpp checks that every icon the game's spell table names
// is written.
constexpr const char* kSpellIconFiles[] = {
    "fallingstone_icon.jpg", "lightning_icon.jpg", "brambles_icon.jpg", "mushroom_blasticon.jpg",
    "twine_icon0.jpg",       "lava_icon.jpg",      "swamp_icon.jpg",    "mushroom_lavaicon.jpg",
    "stonewall_icon.jpg",    "twine_icon1.jpg",
};

Canvas windowBackground() {
    Canvas canvas(820, 620);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 20, 820, 600);
    // The dark bay the cards scroll in.
    Palette::roundedRect(cr, 44, 56, 732, 356, 18);
    cairo_pattern_t* bay = cairo_pattern_create_linear(0, 56, 0, 412);
    cairo_pattern_add_color_stop_rgb(bay, 0, 0.18, 0.14, 0.2);
    cairo_pattern_add_color_stop_rgb(bay, 1, 0.3, 0.24, 0.3);
    cairo_set_source(cr, bay);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bay);
    Palette::outline(cr, 3);
    cairo_new_path(cr);
    // Crest on the top edge.
    UiPainter::ribbon(cr, 410, 26, 260, 40, UiPainter::kRibbonRed);
    UiIcons::gem(cr, 410, 24, 40, Palette::kMagic);
    // Plate under the page arrows and the page number.
    Palette::roundedRect(cr, 280, 404, 260, 52, 20);
    Palette::paintShape(cr, UiPainter::kDarkWood, 2.5);
    return canvas;
}

Canvas card(bool equipped) {
    Canvas canvas(190, 330);
    cairo_t* cr = canvas.cr();
    const double inset = equipped ? 10 : 6;
    if (equipped) {
        UiPainter::glow(cr, 95, 165, 200, Palette::kGold, 0.9);
    }
    Palette::roundedRect(cr, inset, inset, 190 - 2 * inset, 330 - 2 * inset, 14);
    Palette::paintShape(cr, equipped ? Palette::kGold : Palette::kWood, 3);
    UiPainter::parchment(cr, inset + 7, 190, 176 - 2 * inset, 132 - inset, 8);
    Palette::roundedRect(cr, inset + 7, inset + 7, 176 - 2 * inset, 182 - inset, 8);
    UiPainter::fillVertical(cr, inset + 7, 182 - inset, kCardBand.lighter(0.2), kCardBand.darker(0.3));
    Palette::roundedRect(cr, inset + 7, inset + 7, 176 - 2 * inset, 182 - inset, 8);
    Palette::outline(cr, 2);
    cairo_new_path(cr);
    // Level badge behind the level number.
    Palette::ellipse(cr, 25, 30, 18, 18);
    Palette::paintShape(cr, UiPainter::kRibbonRed, 2.5);
    // Cost plate under the icon.
    Palette::roundedRect(cr, 40, 170, 110, 28, 12);
    Palette::paintShape(cr, Colour{0.15, 0.12, 0.2}, 2);
    if (equipped) {
        // A tick in the top right corner.
        Palette::ellipse(cr, 166, 26, 16, 16);
        Palette::paintShape(cr, UiPainter::kButtonGreen, 2.5);
        cairo_move_to(cr, 158, 26);
        cairo_line_to(cr, 164, 33);
        cairo_line_to(cr, 175, 18);
        Palette::setColour(cr, Palette::kWhite);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas startButton(bool pressed) {
    Canvas canvas(220, 80);
    cairo_t* cr = canvas.cr();
    UiPainter::buttonBody(cr, 3, 3, 214, 74, UiPainter::kButtonGreen, pressed);
    const double y = pressed ? 38 : 35;
    UiIcons::sword(cr, 110, y, 58, 0.7);
    UiIcons::sword(cr, 110, y, 58, -0.7);
    return canvas;
}

Canvas scrollArrow(int direction) {
    Canvas canvas(56, 56);
    UiPainter::roundButton(canvas.cr(), 28, 27, 25, UiPainter::kButtonOrange, false);
    UiIcons::chevron(canvas.cr(), 28 + direction * 2, 26, 34, direction, Palette::kWhite);
    return canvas;
}

void generateSpellSelectArt(AssetOutput& out) {
    out.writeImage(kDir, "magicslectbg.png", windowBackground());
    out.writeImage(kDir, "cardunselect.png", card(false));
    out.writeImage(kDir, "cardselected.png", card(true));
    out.writeImage(kDir, "startgamebtn_up.png", startButton(false));
    out.writeImage(kDir, "startgamebtn_down.png", startButton(true));
    out.writeImage(kDir, "leftarrow.png", scrollArrow(-1));
    out.writeImage(kDir, "rightarrow.png", scrollArrow(1));
    for (int kind = 1; kind <= static_cast<int>(std::size(kSpellIconFiles)); ++kind) {
        out.writeImage(kDir, kSpellIconFiles[kind - 1], UiSpellIcons::draw(kind));
    }
}

}  // namespace

ASSETGEN_MODULE(generateSpellSelectArt);
