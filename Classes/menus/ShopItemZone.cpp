/*
 * Lays out the packs of one fixed table and turns a button release into a purchase request. init
 * names each button after its table entry; the shared callback reads that name from the sender,
 * and packOf finds the entry by it. The name is the only link between a button and its pack, so
 * buttonName values must stay unique.
 */
#include "menus/ShopItemZone.h"

#include "core/ASprite.h"
#include "core/GameSoundManage.h"
#include "core/VisRect.h"
#include "menus/MenuButton.h"
#include "platform/VarnothGameAD.h"
#include "vh/scene/Sprite.h"
#include "vh/ui/Button.h"

namespace {

constexpr ShopItemZone::Pack PACKS[ShopItemZone::PACK_COUNT] = {
    {"shop_bt1", "goldcoin8000", 1.99f, 8000, 0},      {"shop_bt2", "goldcoin60000", 9.99f, 60000, 0},
    {"shop_bt3", "goldcoin300000", 29.99f, 300000, 0}, {"shop_bt4", "diamond25", 1.99f, 25, 1},
    {"shop_bt5", "diamond300", 14.99f, 300, 1},        {"shop_bt6", "diamond1000", 29.99f, 1000, 1},
};

// Where pack i sits, design units (y times mScaleY): columns left to right, gold on the top row.
constexpr float COLUMN_X[3] = {160, 454, 746};
constexpr float BOARD_Y[2] = {485, 210};
constexpr float BUTTON_Y[2] = {395, 120};

}  // namespace

ShopItemZone* ShopItemZone::create() {
    auto* zone = new ShopItemZone();
    if (!zone->init()) {
        delete zone;
        return nullptr;
    }
    zone->autorelease();
    return zone;
}

bool ShopItemZone::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    const float s = VisRect::mScaleY;
    for (int i = 0; i < PACK_COUNT; ++i) {
        // The stem also leads to the pictures: shop_bt1 gives shop_bt1_bg.png, shop_bt1_up.png and
        // shop_bt1_down.png.
        const std::string stem = PACKS[i].buttonName;
        // The table's order sets the layout: entry 4 falls in column 1 and row 1, so x is 454,
        // with the board at 210 * s and the button at 120 * s.
        const float x = COLUMN_X[i % 3];
        const int row = i / 3;
        if (vh::Sprite* board = ASprite::create(stem + "_bg.png")) {
            board->setPosition(x, BOARD_Y[row] * s);
            board->setScale(s);
            addChild(board);
        }
        vh::ui::Button* button = MenuButton::create(stem + "_up.png", stem + "_down.png");
        button->setName(stem);
        button->setPosition(x, BUTTON_Y[row] * s);
        button->setScale(s);
        button->addTouchEventListener([this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) {
            TouchEvent_ShopBt1(sender, type);
        });
        addChild(button, 1);
    }
    return true;
}

void ShopItemZone::TouchEvent_ShopBt1(vh::Ref* sender, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    // A sender that is not a widget gives null and is treated like an unknown name.
    auto* button = dynamic_cast<vh::ui::Widget*>(sender);
    const Pack* chosen = button ? packOf(button->getName()) : nullptr;
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    if (chosen) {
        VarnothGameAD::getInstance()->buyItem(chosen->productId, chosen->price, chosen->amount,
                                              chosen->currencyFlag);
    }
}

const ShopItemZone::Pack* ShopItemZone::packOf(const std::string& name) {
    for (const Pack& p : PACKS) {
        // Compares the text, not the pointers. The result points into the static table, so it
        // stays valid.
        if (name == p.buttonName) {
            return &p;
        }
    }
    return nullptr;
}

// i indexes the table directly and must lie between 0 and PACK_COUNT - 1.
const ShopItemZone::Pack& ShopItemZone::pack(int i) {
    return PACKS[i];
}
