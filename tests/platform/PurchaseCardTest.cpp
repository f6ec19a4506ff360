/*
 * Renders the purchase card over the plain scene in software and checks sample pixels for the
 * dimming, the panel, both buttons and the price lettering.
 */
#include <gtest/gtest.h>

#include "HostStage.h"
#include "PurchaseCard.h"

namespace {

class PurchaseCardTest : public HostStage {};

// All three channels must be dark, which keeps the panel, button and dimmed scene colours apart
// from lettering only where the samples cross the panel.
bool isInk(const vh::Color4B& c) {
    return c.r < 120 && c.g < 100 && c.b < 80;
}

TEST_F(PurchaseCardTest, TheCardDimsTheSceneAndShowsThePanelWithBothButtons) {
    startEngine(vh::AppRunner::RendererChoice::SOFTWARE);
    PurchaseCard* card = PurchaseCard::create({"goldcoin60000", 9.99f, 60000, 0}, [](bool) {});
    card->show();
    runFrames(2);
    vh::Image shot = screenshot("purchase_card");

    vh::Color4B dimmed = pixelAt(shot, vh::Vec2(40, 40));
    EXPECT_LT(dimmed.r, SCENE_COLOUR.r / 2);  // the scene shows through, darkened
    // With the scene at 200, red has to lie between 31 and 99: darkened, but not black.
    EXPECT_GT(dimmed.r, 30);
    EXPECT_EQ(pixelAt(shot, vh::Vec2(250, 520)), vh::Color4B(246, 238, 218, 255));  // panel corner
    vh::Rect buy = card->getBuyRect();
    vh::Rect cancel = card->getCancelRect();
    EXPECT_EQ(pixelAt(shot, vh::Vec2(buy.getMinX() + 6, buy.getMinY() + 6)), vh::Color4B(64, 156, 78, 255));
    EXPECT_EQ(pixelAt(shot, vh::Vec2(cancel.getMaxX() - 6, cancel.getMinY() + 6)),
              vh::Color4B(176, 64, 56, 255));
    int ink = 0;
    for (float x = 300; x < 724; x += 2) {
        // Takes 212 samples along one row; more than 10 must hit dark lettering.
        ink += isInk(pixelAt(shot, vh::Vec2(x, 404)));  // through the price line
    }
    EXPECT_GT(ink, 10);
}

}  // namespace
