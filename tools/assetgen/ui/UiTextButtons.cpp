/*
 * Renders a button's two states in each language through UiPainter and passes each picture
 * straight to the sheet, with chineseName supplying the second pair of keys.
 */
#include "ui/UiTextButtons.h"

#include "output/SheetBuilder.h"
#include "ui/UiPainter.h"

std::string UiTextButtons::chineseName(const std::string& name) {
    const size_t dot = name.rfind('.');
    const std::string stem = name.substr(0, dot);
    // Without a dot, substr(npos) would throw, so the extension stays empty and "combo" becomes
    // "combo_cn".
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    // Matches the whole stem, so "itembtn_down.png" still gives "itembtn_downcn.png".
    const bool underscored = stem == "combo" || stem == "itembtn_up";
    return stem + (underscored ? "_cn" : "cn") + extension;
}

void UiTextButtons::add(SheetBuilder& sheet, const std::string& upName, const std::string& downName,
                        const std::string& english, const std::string& chinese, int width, int height,
                        const Colour& colour) {
    sheet.add(upName, UiPainter::textButton(width, height, english, colour, false));
    sheet.add(downName, UiPainter::textButton(width, height, english, colour, true));
    sheet.add(chineseName(upName), UiPainter::textButton(width, height, chinese, colour, false));
    sheet.add(chineseName(downName), UiPainter::textButton(width, height, chinese, colour, true));
}
