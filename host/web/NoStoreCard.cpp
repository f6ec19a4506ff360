/*
 * Builds and closes a one-panel notice on top of HostCard. create makes the card, init picks the
 * texts and lays out the panel, and a tap or the back key ends in onTap, which takes the card off
 * its parent.
 */
#include "NoStoreCard.h"

#include "vh/base/Log.h"
#include "vh/platform/Application.h"

namespace {

constexpr vh::Color4B DIM(0, 0, 0, 170);
constexpr vh::Color4B PANEL(40, 48, 86, 255);
constexpr vh::Color3B PALE(220, 226, 245);
constexpr float PANEL_WIDTH = 640;   // design units
constexpr float PANEL_HEIGHT = 220;  // design units

struct Texts {
    const char* title;
    const char* detail;
    const char* close;
};

constexpr Texts ENGLISH{"No store in the web version", "Nothing was bought and nothing was charged.",
                        "Tap or press Back to continue"};
constexpr Texts CHINESE{"网页版没有商店", "没有购买任何东西,也没有扣费。", "点击或按返回键继续"};

// English also serves when there is no application object and for languages other than Chinese.
const Texts& textsOfGame() {
    const vh::Application* app = vh::Application::getInstance();
    return app && app->getCurrentLanguage() == vh::LanguageType::CHINESE ? CHINESE : ENGLISH;
}

}  // namespace

NoStoreCard* NoStoreCard::create() {
    auto* card = new NoStoreCard();
    if (!card->init()) {
        // Gives back the reference from new, which autorelease takes over on success.
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool NoStoreCard::init() {
    if (!initCard(DIM)) {
        return false;
    }
    const Texts& texts = textsOfGame();
    const vh::Vec2 centre = getCentre();
    addBox(PANEL, centre, vh::Size(PANEL_WIDTH, PANEL_HEIGHT));
    // The text offsets stay inside the panel, whose half height is 110.
    addText(texts.title, 34, PALE, vh::Vec2(centre.x, centre.y + 55));
    addText(texts.detail, 24, PALE, vh::Vec2(centre.x, centre.y));
    addText(texts.close, 20, PALE, vh::Vec2(centre.x, centre.y - 60));
    return true;
}

void NoStoreCard::onTap(const vh::Vec2&) {
    vh::log("HOST: no-store card closed");
    removeFromParent();
}

void NoStoreCard::onBack() {
    onTap(getCentre());
}
