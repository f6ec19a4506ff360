#include <gtest/gtest.h>

#include "HostStage.h"
#include "InterstitialCard.h"

namespace {

class InterstitialCardTest : public HostStage {};

// Pixels darker than this in every channel are the card's dark lettering.
bool isInk(const vh::Color4B& c) {
    return c.r < 110 && c.g < 90 && c.b < 60;
}

TEST_F(InterstitialCardTest, TheCardCoversTheSceneWithABannerAndItsLettering) {
    startEngine(vh::AppRunner::RendererChoice::SOFTWARE);
    InterstitialCard::create()->show();
    runFrames(2);
    vh::Image shot = screenshot("interstitial_card");

    EXPECT_EQ(pixelAt(shot, vh::Vec2(40, 384)), vh::Color4B(24, 30, 62, 255));     // card background
    EXPECT_EQ(pixelAt(shot, vh::Vec2(170, 250)), vh::Color4B(236, 178, 52, 255));  // banner corner
    int ink = 0;
    for (float x = 200; x < 824; x += 2) {
        ink += isInk(pixelAt(shot, vh::Vec2(x, 434)));  // through the title line
    }
    EXPECT_GT(ink, 20);
}

}  // namespace
