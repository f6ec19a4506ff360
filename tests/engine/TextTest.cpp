/*
 * Checks that a text's size follows its string until an area is set, after which the area is the
 * size and the inner renderer sits at its centre, (60, 60) for 120 by 120.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "vh/ui/Text.h"

namespace vh {
namespace {

using TextTest = test::EngineTest;

TEST_F(TextTest, SizeFollowsTheTextOrItsArea) {
    ui::Text* text = ui::Text::create("7%", "Arial", 30);
    const float shortWidth = text->getContentSize().width;
    EXPECT_GT(shortWidth, 0);
    text->setString("100%");
    EXPECT_GT(text->getContentSize().width, shortWidth);
    EXPECT_EQ(text->getString(), "100%");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    text->setTextAreaSize(Size(120, 120));
    EXPECT_EQ(text->getContentSize(), Size(120, 120));
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), Vec2(60, 60));
}

}  // namespace
}  // namespace vh
