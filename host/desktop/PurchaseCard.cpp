#include "PurchaseCard.h"

#include <cstdio>

#include "vh/platform/AppRunner.h"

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
    _answer = std::move(answer);
    vh::Vec2 c = getCentre();
    addBox(PANEL, c, vh::Size(PANEL_WIDTH, PANEL_HEIGHT));
    addText("Confirm purchase", 34, INK, vh::Vec2(c.x, c.y + 125));
    addText(request.productId, 28, INK, vh::Vec2(c.x, c.y + 65));
    addText("Price: " + describePrice(request.price), 28, INK, vh::Vec2(c.x, c.y + 20));
    addText("Amount: " + describeAmount(request), 28, INK, vh::Vec2(c.x, c.y - 25));
    float buttonY = c.y - 115 - BUTTON_HEIGHT / 2;
    _buyRect = vh::Rect(c.x - 130 - BUTTON_WIDTH / 2, buttonY, BUTTON_WIDTH, BUTTON_HEIGHT);
    _cancelRect = vh::Rect(c.x + 130 - BUTTON_WIDTH / 2, buttonY, BUTTON_WIDTH, BUTTON_HEIGHT);
    addButton("Buy", BUY, _buyRect);
    addButton("Cancel", CANCEL, _cancelRect);
    return true;
}

void PurchaseCard::addButton(const std::string& text, const vh::Color4B& colour, const vh::Rect& rect) {
    vh::Vec2 centre(rect.getMidX(), rect.getMidY());
    addBox(colour, centre, rect.size);
    addText(text, 30, vh::Color3B::WHITE, centre);
}

void PurchaseCard::answerAutomatically(bool confirm, long afterMs) {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    if (!runner) {
        return;
    }
    _autoConfirm = confirm;
    _autoAnswerAtMs = runner->getGameLoopMs() + afterMs;
    scheduleUpdate();
}

void PurchaseCard::update(float) {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    if (runner && _autoAnswerAtMs >= 0 && runner->getGameLoopMs() >= _autoAnswerAtMs) {
        answer(_autoConfirm);
    }
}

void PurchaseCard::onTap(const vh::Vec2& location) {
    if (_buyRect.containsPoint(location)) {
        answer(true);
    } else if (_cancelRect.containsPoint(location)) {
        answer(false);
    }
}

void PurchaseCard::onBack() {
    answer(false);
}

void PurchaseCard::answer(bool confirmed) {
    if (!_answer) {
        return;
    }
    Answer answer = std::move(_answer);
    _answer = nullptr;
    unscheduleUpdate();
    answer(confirmed);
    removeFromParent();
}
