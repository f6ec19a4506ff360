/*
 * Shows one purchase request as a panel with pack name, price and amount, and leaves the yes/no
 * handling to AnswerCard. create runs init, which dims the screen, stores the callback, and then
 * adds panel, texts and buttons in drawing order. The request is read just while the card is
 * built, so the callback must carry whatever it needs for the credit.
 */
#include "PurchaseCard.h"

#include <cstdio>

#include "HostText.h"

namespace {

constexpr vh::Color4B DIM(0, 0, 0, 170);
constexpr vh::Color4B PANEL(246, 238, 218, 255);
constexpr vh::Color4B BUY(64, 156, 78, 255);
constexpr vh::Color4B CANCEL(176, 64, 56, 255);
constexpr vh::Color3B INK(46, 34, 20);
constexpr float PANEL_WIDTH = 560;   // design units
constexpr float PANEL_HEIGHT = 340;  // design units
constexpr float BUTTON_WIDTH = 200;  // design units
constexpr float BUTTON_HEIGHT = 64;  // design units

// A flag other than 0 reads as magic stones, matching creditPurchase in the host, so the text
// names the currency that is credited.
bool isGold(const PurchaseCard::Request& request) {
    return request.currencyFlag == 0;
}

// "Label: value" in English, "标签：value" in Chinese.
std::string labelled(const char* key, const char* english, const std::string& value) {
    // The full-width colon carries its own spacing, so the Chinese form adds no blank.
    return HostText::get(key, english) + (HostText::isChinese() ? "：" : ": ") + value;
}

std::string describeAmount(const PurchaseCard::Request& request) {
    return std::to_string(request.amount) + " " +
           (isGold(request) ? HostText::get("host_gold", "gold")
                            : HostText::get("host_stones", "magic stones"));
}

std::string packName(const PurchaseCard::Request& request) {
    return isGold(request) ? HostText::get("host_purchase_gold_pack", "Gold pack")
                           : HostText::get("host_purchase_stone_pack", "Magic stone pack");
}

std::string describePrice(float price) {
    char text[32];
    // Two decimals, rounded: 4.989 becomes 4.99. snprintf cuts the text at 31 characters instead
    // of overrunning the buffer.
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

}  // namespace

PurchaseCard* PurchaseCard::create(const Request& request, Answer answer) {
    auto* card = new PurchaseCard();
    if (!card->init(request, std::move(answer))) {
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool PurchaseCard::init(const Request& request, Answer answer) {
    if (!initCard(DIM)) {
        return false;
    }
    setAnswer(std::move(answer));
    vh::Vec2 c = getCentre();
    addBox(PANEL, c, vh::Size(PANEL_WIDTH, PANEL_HEIGHT));
    addText(HostText::get("host_purchase_title", "Confirm purchase"), 34, INK, vh::Vec2(c.x, c.y + 125));
    addText(packName(request), 28, INK, vh::Vec2(c.x, c.y + 65));
    addText(labelled("host_purchase_price", "Price", describePrice(request.price)), 28, INK,
            vh::Vec2(c.x, c.y + 20));
    addText(labelled("host_purchase_gives", "You get", describeAmount(request)), 28, INK,
            vh::Vec2(c.x, c.y - 25));
    // Nothing is charged: the phone's store is not part of the desktop build.
    addText(HostText::get("host_purchase_no_store", "The desktop build has no store: nothing is charged"), 20,
            INK, vh::Vec2(c.x, c.y - 62));
    // The 64-high buttons span 83 to 147 below the centre, inside the panel's half height of 170.
    // Centres 130 to each side with 200-wide buttons leave a gap of 60 between them.
    const float buttonY = c.y - 115;
    addAnswerButtons(HostText::get("host_buy", "Buy"), BUY, vh::Vec2(c.x - 130, buttonY),
                     HostText::get("host_cancel", "Cancel"), CANCEL, vh::Vec2(c.x + 130, buttonY),
                     vh::Size(BUTTON_WIDTH, BUTTON_HEIGHT), 30);
    return true;
}
