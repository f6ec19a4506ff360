// The shop tab ("imgs_480_800/shop"): the six pack boards in the sheet "shoppk" and their buy
// buttons in the sheet "shopbt1pk". A board shows the pack's picture and amount; its button,
// placed over the board's lower part, shows the price. Prices and amounts are the ones the shop
// asks the host to sell.

#include <string>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"

namespace {

constexpr const char* kDir = "imgs_480_800/shop";
constexpr double kPileBaseline = 168;  // pixels from the board's top; the buy button starts lower

struct Pack {
    const char* amount;
    const char* price;
    bool gems;
    int pile;          // coins or gems in the picture
    double pileWidth;  // pixels; bigger packs show bigger heaps
};

constexpr Pack kPacks[] = {
    {"8000", "$1.99", false, 4, 110}, {"60000", "$9.99", false, 9, 140}, {"300000", "$29.99", false, 15, 160},
    {"25", "$1.99", true, 4, 110},    {"300", "$14.99", true, 9, 140},   {"1000", "$29.99", true, 15, 160},
};

Canvas board(const Pack& pack) {
    Canvas canvas(280, 260);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 0, 280, 260);
    UiPainter::glow(cr, 140, 96, 90, pack.gems ? Palette::kMagic : Palette::kGold, 0.6);
    if (pack.gems) {
        UiIcons::gemPile(cr, 140, kPileBaseline - pack.pileWidth / 2, pack.pileWidth, pack.pile);
    } else {
        UiIcons::coinPile(cr, 140, kPileBaseline - pack.pileWidth / 2, pack.pileWidth, pack.pile);
    }
    // Amount plate.
    UiPainter::ribbon(cr, 140, 34, 170, 40, pack.gems ? Palette::kMagic.darker(0.2) : UiPainter::kRibbonRed);
    UiPainter::text(cr, pack.amount, 140, 33, 28, Palette::kGold.lighter(0.4), Palette::kOutline, 3, 160);
    return canvas;
}

void generateShopArt(AssetOutput& out) {
    SheetBuilder boards(out, kDir, "shoppk");
    SheetBuilder buttons(out, kDir, "shopbt1pk");
    for (int i = 0; i < 6; ++i) {
        const std::string stem = "shop_bt" + std::to_string(i + 1);
        const Pack& pack = kPacks[i];
        boards.add(stem + "_bg.png", board(pack));
        buttons.add(stem + "_up.png",
                    UiPainter::textButton(200, 70, pack.price, UiPainter::kButtonGreen, false));
        buttons.add(stem + "_down.png",
                    UiPainter::textButton(200, 70, pack.price, UiPainter::kButtonGreen, true));
    }
    boards.finish();
    buttons.finish();
}

}  // namespace

ASSETGEN_MODULE(generateShopArt);
