#include "PurchaseCard.h"

#include <cstdio>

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

std::string describeAmount(const PurchaseCard::Request& request) {
    return std::to_string(request.amount) + (request.currencyFlag == 0 ? " gold" : " magic stones");
}

std::string describePrice(float price) {
    char text[32];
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
    addText("Confirm purchase", 34, INK, vh::Vec2(c.x, c.y + 125));
    addText(request.productId, 28, INK, vh::Vec2(c.x, c.y + 65));
    addText("Price: " + describePrice(request.price), 28, INK, vh::Vec2(c.x, c.y + 20));
    addText("Amount: " + describeAmount(request), 28, INK, vh::Vec2(c.x, c.y - 25));
    // Nothing is charged: the phone's store is not part of the desktop build.
    addText("The desktop build has no store: nothing is charged", 20, INK, vh::Vec2(c.x, c.y - 62));
    const float buttonY = c.y - 115;
    addAnswerButtons("Buy", BUY, vh::Vec2(c.x - 130, buttonY), "Cancel", CANCEL, vh::Vec2(c.x + 130, buttonY),
                     vh::Size(BUTTON_WIDTH, BUTTON_HEIGHT), 30);
    return true;
}
