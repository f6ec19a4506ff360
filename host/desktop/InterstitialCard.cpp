/*
 * Lays out an opaque advert card and removes it on a tap or the back key. create builds the card,
 * init fills it, and both ways of closing run through onTap, so the log line is written in one
 * place.
 */
#include "InterstitialCard.h"

#include "HostText.h"
#include "vh/base/Log.h"

namespace {

constexpr vh::Color4B BACKGROUND(24, 30, 62, 255);
constexpr vh::Color4B BANNER(236, 178, 52, 255);
constexpr vh::Color3B INK(40, 26, 10);
constexpr vh::Color3B PALE(220, 226, 245);
constexpr float BANNER_WIDTH = 720;   // design units
constexpr float BANNER_HEIGHT = 300;  // design units

}  // namespace

InterstitialCard* InterstitialCard::create() {
    auto* card = new InterstitialCard();
    if (!card->init()) {
        // The new card starts with one reference: release drops it on failure, while autorelease
        // below hands it to the pool, so the caller should show the card before the pool is
        // drained.
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool InterstitialCard::init() {
    if (!initCard(BACKGROUND)) {
        return false;
    }
    vh::Vec2 centre = getCentre();
    float top = getContentSize().height;
    addText(HostText::get("host_ad_label", "Advertisement"), 22, PALE, vh::Vec2(centre.x, top - 40));
    addBox(BANNER, centre, vh::Size(BANNER_WIDTH, BANNER_HEIGHT));
    addText(HostText::get("host_ad_title", "VOLLEYHOLD"), 72, INK, vh::Vec2(centre.x, centre.y + 50));
    addText(HostText::get("host_ad_line", "Hold the wall. Loose the arrows."), 30, INK,
            vh::Vec2(centre.x, centre.y - 50));
    addText(HostText::get("host_ad_continue", "Click or press Back to continue"), 24, PALE,
            vh::Vec2(centre.x, 60));
    return true;
}

void InterstitialCard::onTap(const vh::Vec2&) {
    vh::log("HOST: interstitial dismissed");
    removeFromParent();
}

void InterstitialCard::onBack() {
    onTap(getCentre());
}
