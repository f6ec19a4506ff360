/*
 * Checks that an ImageView takes its picture's size and that loading an unknown name leaves this
 * size alone.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "vh/scene/Sprite.h"
#include "vh/ui/ImageView.h"

namespace vh {
namespace {

using ImageViewTest = test::UiTest;

TEST_F(ImageViewTest, TakesThePicturesSizeAndKeepsItWhenANameIsUnknown) {
    addFrame("gold.png", 30, 20);
    ui::ImageView* image = ui::ImageView::create("gold.png", ui::TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
    // Half of 30x20: the renderer is placed at the middle of the content.
    EXPECT_EQ(image->getRenderer()->getPosition(), Vec2(15, 10));
    EXPECT_FALSE(image->isTouchEnabled());
    image->loadTexture("missing.png", ui::TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
}

}  // namespace
}  // namespace vh
