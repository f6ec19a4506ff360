/*
 * Paints the battle HUD's small pictures and hands them to a sheet builder under fixed frame
 * names. Each helper makes its own canvas, draws from back to front and returns it, so the order
 * of the calls does not matter to the drawing. Languages and switch states share one helper, which
 * keeps their sizes and placement alike. Some measures belong together across helpers, such as the
 * life bar and its groove.
 */
#include "ui/UiHudArt.h"

#include <cmath>
#include <string>

#include "output/SheetBuilder.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"

namespace {

constexpr Colour kMana{0.25, 0.55, 1.0};
constexpr Colour kLifeRed{0.88, 0.12, 0.1};
constexpr Colour kSwitchOn = UiPainter::kButtonBlue;
constexpr Colour kSwitchOff{0.5, 0.5, 0.52};

Canvas goldCoin() {
    Canvas canvas(40, 40);
    UiIcons::coin(canvas.cr(), 20, 20, 38);
    return canvas;
}

Canvas manaCrystal() {
    Canvas canvas(48, 48);
    UiIcons::gem(canvas.cr(), 24, 25, 44, kMana);
    return canvas;
}

// A jagged yellow burst behind the word, so the mark pops over a busy battlefield.
Canvas criticalMark(const std::string& word) {
    Canvas canvas(160, 64);
    cairo_t* cr = canvas.cr();
    constexpr int kSpikes = 14;
    // The points alternate between full reach and 72 percent. The tips stay within 4 to 156 across
    // and 3 to 61 down, which leaves room for the outline on the canvas.
    for (int i = 0; i < 2 * kSpikes; ++i) {
        const double angle = i * M_PI / kSpikes;
        const double reach = i % 2 == 0 ? 1.0 : 0.72;
        const double x = 80 + 76 * reach * std::cos(angle);
        const double y = 32 + 29 * reach * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    Palette::paintShape(cr, Colour{1.0, 0.85, 0.2}, 2.5);
    UiPainter::text(cr, word, 80, 32, 30, Colour{0.92, 0.12, 0.08}, Palette::kWhite, 3.0, 140);
    return canvas;
}

Canvas comboMark(const std::string& word) {
    Canvas canvas(180, 64);
    cairo_t* cr = canvas.cr();
    // A swoosh under the word.
    cairo_move_to(cr, 14, 50);
    // The first curve is the lower edge running right, the second the upper edge back to the
    // start, so the swoosh tapers to a point at both ends.
    cairo_curve_to(cr, 60, 62, 130, 60, 170, 40);
    cairo_curve_to(cr, 130, 52, 60, 52, 14, 50);
    cairo_close_path(cr);
    Palette::paintShape(cr, Palette::kFire, 2.0);
    UiPainter::text(cr, word, 90, 29, 38, Colour{1.0, 0.72, 0.15}, Colour{0.3, 0.06, 0.02}, 3.5, 170);
    return canvas;
}

// 300 wide: centred 240 left of the screen's right edge, the bar ends where the pause button begins.
Canvas progressBar() {
    Canvas canvas(300, 36);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 2, 2, 296, 32, 16);
    Palette::paintShape(cr, Palette::kWood, 2.5);
    UiPainter::groove(cr, 10, 9, 280, 18);
    // The three parts of a mission, the nearest (left) reddest.
    const Colour parts[] = {Colour{0.85, 0.25, 0.15}, Colour{0.9, 0.55, 0.15}, Colour{0.55, 0.75, 0.25}};
    // The parts cover x 13 to 103, 105 to 195 and 197 to 287. The gold dividers are centred on 103
    // and 197 and hide the gaps, so both sets of numbers have to move together.
    for (int i = 0; i < 3; ++i) {
        Palette::roundedRect(cr, 13 + i * 92.0, 12, 90, 12, 6);
        Palette::setColour(cr, parts[i], 0.55);
        cairo_fill(cr);
    }
    for (double x : {103.0, 197.0}) {
        Palette::roundedRect(cr, x - 3, 4, 6, 28, 3);
        Palette::paintShape(cr, Palette::kGold, 1.5);
    }
    return canvas;
}

Canvas progressMarker() {
    Canvas canvas(40, 40);
    UiIcons::orcHead(canvas.cr(), 20, 21, 36);
    return canvas;
}

// 258 wide: drawn 20 units from the screen's left edge, it ends before the gold coin at x 280.
Canvas lifePanel() {
    Canvas canvas(258, 72);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 2, 2, 254, 68, 14);
    Palette::paintShape(cr, Palette::kStone.darker(0.2), 2.5);
    Palette::roundedRect(cr, 8, 6, 242, 30, 10);
    Palette::setColour(cr, Palette::kWhite, 0.12);
    cairo_fill(cr);
    UiIcons::tower(cr, 36, 37, 60);
    // The bar lies in this groove: 176 x 28 pixels from x 72 at the panel's bottom edge.
    UiPainter::groove(cr, 68, 41, 184, 31);
    return canvas;
}

Canvas lifeBar() {
    Canvas canvas(176, 28);
    cairo_t* cr = canvas.cr();
    // The bar fills its canvas to the edges without outline or rounding; its frame is the groove
    // in lifePanel.
    cairo_rectangle(cr, 0, 0, 176, 28);
    UiPainter::fillVertical(cr, 0, 28, kLifeRed.lighter(0.35), kLifeRed.darker(0.3));
    cairo_rectangle(cr, 0, 3, 176, 7);
    Palette::setColour(cr, Palette::kWhite, 0.3);
    cairo_fill(cr);
    return canvas;
}

Canvas switchButton(bool music, bool on) {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.cr();
    // Off shows as a grey face with a strike over the icon, and the speaker also loses its waves.
    UiPainter::roundButton(cr, 40, 38, 36, on ? kSwitchOn : kSwitchOff, false);
    if (music) {
        UiIcons::musicNote(cr, 40, 36, 42);
    } else {
        UiIcons::speaker(cr, 42, 36, 44, on);
    }
    if (!on) {
        UiIcons::strike(cr, 40, 36, 54);
    }
    return canvas;
}

Canvas spellButtonFrame() {
    Canvas canvas(110, 110);
    cairo_t* cr = canvas.cr();
    // The dark backing goes first and reaches 2 pixels under the frame, whose opening runs from 17
    // to 93, so no gap shows at the seam.
    Palette::roundedRect(cr, 15, 15, 80, 80, 8);
    Palette::setColour(cr, Colour{0.12, 0.1, 0.14});
    cairo_fill(cr);
    UiPainter::stoneFrame(cr, 3, 3, 104, 104, 18, 14);
    // The studs sit in the middle of the 14 pixel frame: 3 + 7 = 10 and 107 - 7 = 100.
    for (double x : {10.0, 100.0}) {
        for (double y : {10.0, 100.0}) {
            Palette::ellipse(cr, x, y, 5, 5);
            Palette::paintShape(cr, Palette::kGold, 1.5);
        }
    }
    return canvas;
}

}  // namespace

void UiHudArt::addFrames(SheetBuilder& sheet) {
    sheet.add("gold.png", goldCoin());
    sheet.add("magicstone.png", manaCrystal());
    sheet.add("critical_hit.png", criticalMark("Critical!"));
    sheet.add("critical_hitcn.png", criticalMark("暴击!"));
    sheet.add("combo.png", comboMark("Combo"));
    sheet.add("combo_cn.png", comboMark("连击"));
    sheet.add("progressbar.png", progressBar());
    sheet.add("progressbar_logo.png", progressMarker());
    sheet.add("bloodpanel_bg.png", lifePanel());
    sheet.add("bloodpanel_red.png", lifeBar());
    sheet.add("music_on.png", switchButton(true, true));
    sheet.add("music_off.png", switchButton(true, false));
    sheet.add("sound_on.png", switchButton(false, true));
    sheet.add("sound_off.png", switchButton(false, false));
    sheet.add("magicitem_btnbg.png", spellButtonFrame());
}
