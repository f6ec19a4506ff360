// The battle's pause button and pause menu, in one sheet "pausebtn_cn" holding both languages:
// the menu panel with its title, and resume, retry and exit buttons (normal and pressed), each
// with an English default and a Chinese "cn" variant.
//
// The panel (420 x 520) leaves room for the buttons the menu puts over it: resume, retry and
// exit at 130, 240 and 350 pixels from its top, and the music and sound switches at 450.

#include <string>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"
#include "ui/UiTextButtons.h"

namespace {

constexpr const char* kDir = "imgs_480_800/game";

struct MenuButton {
    const char* stem;  // "gameresume" gives gameresume_up.png, gameresume_upcn.png, ...
    const char* english;
    const char* chinese;
    Colour colour;
};

constexpr MenuButton kButtons[] = {
    {"gameresume", "Resume", "继续", UiPainter::kButtonGreen},
    {"gameretry", "Retry", "重试", UiPainter::kButtonOrange},
    {"gameexit", "Exit", "退出", UiPainter::kButtonRed},
};

Canvas pauseButton(bool pressed) {
    Canvas canvas(80, 80);
    UiPainter::roundButton(canvas.cr(), 40, 38, 36, UiPainter::kButtonOrange, pressed);
    UiIcons::pauseBars(canvas.cr(), 40, pressed ? 40 : 37, 40);
    return canvas;
}

Canvas menuPanel(const std::string& title) {
    Canvas canvas(420, 520);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 30, 420, 490);
    // Dark band behind the two switches at the bottom.
    Palette::roundedRect(cr, 90, 410, 240, 80, 30);
    Palette::paintShape(cr, UiPainter::kDarkWood, 2.5);
    UiPainter::ribbon(cr, 210, 42, 280, 56, UiPainter::kRibbonRed);
    UiPainter::text(cr, title, 210, 40, 36, Palette::kWhite, Palette::kOutline, 3, 250);
    return canvas;
}

void generatePauseMenuArt(AssetOutput& out) {
    SheetBuilder sheet(out, kDir, "pausebtn_cn");
    sheet.add("pausebtn_up.png", pauseButton(false));
    sheet.add("pausebtn_down.png", pauseButton(true));
    sheet.add("pausegamebg.png", menuPanel("Paused"));
    sheet.add("pausegamebgcn.png", menuPanel("暂停"));
    for (const MenuButton& button : kButtons) {
        const std::string stem = button.stem;
        UiTextButtons::add(sheet, stem + "_up.png", stem + "_down.png", button.english, button.chinese, 240,
                           80, button.colour);
    }
    sheet.finish();
}

}  // namespace

ASSETGEN_MODULE(generatePauseMenuArt);
