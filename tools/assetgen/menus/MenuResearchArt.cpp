// The research hub ("imgs_480_800/research"): the workshop background, the screen frame (end
// pieces in the sheet "research_frame", the stretched middle piece and the spell board loose)
// and the sheet "researchpk" with the tab buttons, the continue button and its glow, the magic
// stone icon, the arrow panels (background, six arrow icons, lock veil), the upgrade and
// unlock buttons and the spell grid and detail panel.
//
// Panel layouts follow the labels the hub places over them (pixels from the top left):
// arrow panel (270 x 540): name band at 60 with the level badge at (41, 55), icon at 156, cost
// plate at 250, button at 300, stats at 340-380, "next level" ribbon at 400, gains below;
// spell detail panel (290 x 520): name band at 50, badge at (50, 45), icon at 150, price plate
// at 240, button at 300, description at 330-450.

#include <cstdio>
#include <string>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiArrowIcons.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"
#include "ui/UiTextButtons.h"

namespace {

constexpr const char* kDir = "imgs_480_800/research";
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
constexpr double kStripHeight = 18;  // top and bottom border of the screen frame, pixels
constexpr Colour kBand{0.24, 0.2, 0.34};
constexpr Colour kPlate{0.16, 0.12, 0.1};

enum class Tab { Arrows, Spells, Shop };

struct TabLook {
    Tab tab;
    const char* upName;    // selected
    const char* downName;  // not selected
    const char* english;
    const char* chinese;
};

constexpr TabLook kTabs[] = {
    {Tab::Arrows, "weaponbtn_up.png", "weaponbtn_down.png", "Arrows", "弓箭"},
    {Tab::Spells, "itembtn_up.png", "itembtn_down.png", "Spells", "魔法"},
    {Tab::Shop, "shopbtn_up.png", "shopbtn_down.png", "Shop", "商店"},
};

Canvas workshop() {
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    // Plank wall.
    for (int x = 0; x < kScreenW; x += 64) {
        cairo_rectangle(cr, x, 0, 64, 600);
        const Colour plank = Palette::kWood.mix(UiPainter::kDarkWood, 0.15 * ((x / 64) % 3));
        UiPainter::fillVertical(cr, 0, 600, plank.lighter(0.1), plank.darker(0.2));
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 600);
        Palette::setColour(cr, UiPainter::kDarkWood.darker(0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Beam, stone floor and two lanterns.
    cairo_rectangle(cr, 0, 120, kScreenW, 36);
    Palette::paintShape(cr, UiPainter::kDarkWood, 3);
    cairo_rectangle(cr, 0, 600, kScreenW, kScreenH - 600);
    UiPainter::fillVertical(cr, 600, kScreenH - 600, Palette::kStone, Palette::kStone.darker(0.4));
    for (double x : {200.0, 824.0}) {
        UiPainter::glow(cr, x, 200, 150, Colour{1.0, 0.8, 0.4}, 0.55);
        Palette::roundedRect(cr, x - 16, 170, 32, 46, 8);
        Palette::paintShape(cr, Colour{1.0, 0.85, 0.45}, 3);
    }
    // Flagstone joints; the top of the wall stays calm behind the level and currency labels.
    Palette::setColour(cr, Palette::kStone.darker(0.5));
    cairo_set_line_width(cr, 2);
    for (double y = 640; y < kScreenH; y += 44) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kScreenW, y);
        for (double x = int(y / 44) % 2 == 0 ? 0 : 60; x < kScreenW; x += 120) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 44);
        }
    }
    cairo_stroke(cr);
    return canvas;
}

// End piece of the screen frame: a wooden post along the outer edge with corner caps.
Canvas frameEnd(bool left) {
    Canvas canvas(48, kScreenH);
    cairo_t* cr = canvas.cr();
    const double postX = left ? 0 : 24;
    cairo_rectangle(cr, postX, 0, 24, kScreenH);
    Palette::paintShape(cr, Palette::kWood, 2.5);
    for (double y : {0.0, kScreenH - kStripHeight}) {
        cairo_rectangle(cr, 0, y, 48, kStripHeight);
        Palette::paintShape(cr, Palette::kWood.darker(0.1), 2.5);
    }
    for (double y : {24.0, kScreenH - 24.0}) {
        Palette::ellipse(cr, postX + 12, y, 9, 9);
        Palette::paintShape(cr, Palette::kGold, 2);
    }
    return canvas;
}

// Middle piece of the frame, stretched to any width: only the top and bottom strips.
Canvas frameMiddle() {
    Canvas canvas(16, kScreenH);
    cairo_t* cr = canvas.cr();
    for (double y : {0.0, kScreenH - kStripHeight}) {
        cairo_rectangle(cr, 0, y, 16, kStripHeight);
        UiPainter::fillVertical(cr, y, kStripHeight, Palette::kWood.lighter(0.1),
                                Palette::kWood.darker(0.25));
        Palette::setColour(cr, Palette::kOutline);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, y + 1);
        cairo_line_to(cr, 16, y + 1);
        cairo_move_to(cr, 0, y + kStripHeight - 1);
        cairo_line_to(cr, 16, y + kStripHeight - 1);
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas spellBoard() {
    Canvas canvas(880, 570);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 0, 880, 570);
    // The bay behind the grid of spells.
    Palette::roundedRect(cr, 286, 58, 560, 462, 18);
    Palette::setColour(cr, UiPainter::kDarkWood, 0.3);
    cairo_fill_preserve(cr);
    Palette::outline(cr, 2);
    cairo_new_path(cr);
    return canvas;
}

Canvas tabButton(Tab tab, const std::string& word, bool selected) {
    Canvas canvas(110, 180);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 4, 4, 102, 172, 18);
    if (selected) {
        Palette::paintShape(cr, Palette::kGold, 3);
        UiPainter::parchment(cr, 12, 12, 86, 156, 12);
    } else {
        Palette::paintShape(cr, UiPainter::kDarkWood, 3);
    }
    switch (tab) {
        case Tab::Arrows:
            UiIcons::bow(cr, 57, 68, 78);
            break;
        case Tab::Spells:
            UiIcons::spellBook(cr, 55, 68, 74);
            break;
        case Tab::Shop:
            UiIcons::bag(cr, 55, 66, 74);
            break;
    }
    UiPainter::text(cr, word, 55, 140, 24, selected ? Palette::kWhite : Colour{0.85, 0.8, 0.7},
                    Palette::kOutline, 2.5, 96);
    return canvas;
}

Canvas continueButton(bool pressed) {
    Canvas canvas(130, 120);
    cairo_t* cr = canvas.cr();
    UiPainter::buttonBody(cr, 4, 4, 122, 112, UiPainter::kButtonGreen, pressed);
    UiIcons::play(cr, 68, pressed ? 60 : 56, 64, Palette::kWhite);
    return canvas;
}

Canvas pulseGlow() {
    Canvas canvas(110, 110);
    UiPainter::glow(canvas.cr(), 55, 55, 55, Colour{1.0, 0.9, 0.45}, 0.9);
    return canvas;
}

Canvas stoneIcon() {
    Canvas canvas(48, 48);
    UiIcons::gem(canvas.cr(), 24, 25, 44, Palette::kMagic);
    return canvas;
}

void band(cairo_t* cr, double x, double y, double w, double h) {
    Palette::roundedRect(cr, x, y, w, h, 10);
    UiPainter::fillVertical(cr, y, h, kBand.lighter(0.2), kBand.darker(0.3));
    Palette::roundedRect(cr, x, y, w, h, 10);
    Palette::outline(cr, 2);
    cairo_new_path(cr);
}

void plate(cairo_t* cr, double cx, double cy, double w, double h) {
    Palette::roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    Palette::paintShape(cr, kPlate, 2);
}

void badge(cairo_t* cr, double cx, double cy) {
    Palette::ellipse(cr, cx, cy, 24, 24);
    Palette::paintShape(cr, UiPainter::kRibbonRed, 2.5);
}

Canvas arrowPanel() {
    Canvas canvas(270, 540);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 0, 270, 540);
    band(cr, 18, 26, 234, 66);
    badge(cr, 41, 55);
    Palette::ellipse(cr, 136, 158, 98, 62);
    Palette::setColour(cr, UiPainter::kDarkWood, 0.18);
    cairo_fill(cr);
    plate(cr, 135, 250, 150, 34);
    UiPainter::ribbon(cr, 135, 400, 180, 36, UiPainter::kRibbonRed);
    return canvas;
}

Canvas lockVeil() {
    Canvas canvas(270, 540);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 2, 2, 266, 536, 22);
    Palette::setColour(cr, Colour{0.05, 0.04, 0.06}, 0.72);
    cairo_fill(cr);
    // Chains across the veil and the padlock where they meet.
    Palette::setColour(cr, Palette::kSteel.darker(0.2));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 20, 150);
    cairo_line_to(cr, 250, 390);
    cairo_move_to(cr, 250, 150);
    cairo_line_to(cr, 20, 390);
    cairo_stroke(cr);
    UiIcons::padlock(cr, 135, 270, 110);
    return canvas;
}

Canvas spellDetailPanel() {
    Canvas canvas(290, 520);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 0, 290, 520);
    band(cr, 20, 20, 250, 60);
    badge(cr, 50, 45);
    Palette::roundedRect(cr, 64, 68, 172, 166, 16);
    Palette::paintShape(cr, Palette::kGold.darker(0.2), 3);
    plate(cr, 145, 240, 150, 34);
    UiPainter::parchment(cr, 38, 326, 214, 132, 10);
    return canvas;
}

Canvas gridCell() {
    Canvas canvas(130, 140);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 3, 3, 124, 134, 14);
    Palette::paintShape(cr, UiPainter::kDarkWood, 2.5);
    Palette::roundedRect(cr, 9, 9, 112, 122, 10);
    Palette::setColour(cr, Colour{0.1, 0.08, 0.08});
    cairo_fill(cr);
    return canvas;
}

Canvas gridSelection() {
    Canvas canvas(130, 140);
    cairo_t* cr = canvas.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Palette::roundedRect(cr, 1, 1, 128, 138, 16);
    Palette::roundedRect(cr, 9, 9, 112, 122, 10);
    Palette::paintShape(cr, Palette::kGold.lighter(0.2), 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double inset : {11.0, 15.0}) {
        Palette::roundedRect(cr, inset, inset, 130 - 2 * inset, 140 - 2 * inset, 8);
        Palette::setColour(cr, Palette::kGold.lighter(0.4), inset < 12 ? 0.6 : 0.3);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return canvas;
}

std::string arrowIconName(int kind) {
    char name[32];
    std::snprintf(name, sizeof name, "weaponicon%02d.png", kind);
    return name;
}

void generateResearchArt(AssetOutput& out) {
    out.writeImage(kDir, "researchbg.jpg", workshop());
    out.writeImage(kDir, "research_frame1_02.png", frameMiddle());
    out.writeImage(kDir, "researchcenterbg.png", spellBoard());
    SheetBuilder frame(out, kDir, "research_frame");
    frame.add("research_frame1_01.png", frameEnd(true));
    frame.add("research_frame1_03.png", frameEnd(false));
    frame.finish();

    SheetBuilder sheet(out, kDir, "researchpk");
    for (const TabLook& tab : kTabs) {
        sheet.add(tab.upName, tabButton(tab.tab, tab.english, true));
        sheet.add(UiTextButtons::chineseName(tab.upName), tabButton(tab.tab, tab.chinese, true));
        sheet.add(tab.downName, tabButton(tab.tab, tab.english, false));
        sheet.add(UiTextButtons::chineseName(tab.downName), tabButton(tab.tab, tab.chinese, false));
    }
    sheet.add("research_star_up.png", continueButton(false));
    sheet.add("research_star_down.png", continueButton(true));
    sheet.add("startAnimationbg.png", pulseGlow());
    sheet.add("stone.png", stoneIcon());
    sheet.add("weaponbg.png", arrowPanel());
    sheet.add("weaponlocked.png", lockVeil());
    for (int kind = 0; kind < 6; ++kind) {
        sheet.add(arrowIconName(kind), UiArrowIcons::draw(kind));
    }
    UiTextButtons::add(sheet, "upgrade_up.png", "upgrade_down.png", "Upgrade", "升级", 160, 60,
                       UiPainter::kButtonGreen);
    UiTextButtons::add(sheet, "unlock_up.png", "unlock_down.png", "Unlock", "解锁", 160, 60,
                       UiPainter::kButtonOrange);
    sheet.add("magicitembg.png", spellDetailPanel());
    sheet.add("itemunselectbg.png", gridCell());
    sheet.add("itemselectedbg.png", gridSelection());
    sheet.finish();
}

}  // namespace

ASSETGEN_MODULE(generateResearchArt);
