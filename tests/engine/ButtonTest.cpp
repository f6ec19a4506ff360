/*
 * Sends touches to a button in a scene and checks the events its listener hears, the picture it
 * shows and which touches go on to what lies behind. SetUp builds the frames, the button and a
 * listener that appends each event type to a vector, so tests compare whole sequences, order
 * included. Gestures that differ only in their coordinates are rows of one parameterised test.
 * Tests about passing a touch on hang a second listener on the scene, the button's parent, and
 * count how often it is asked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace vh {
namespace {

using ui::Button;
using ui::TextureResType;
using Type = ui::Widget::TouchEventType;

// A 100x40 button centred at (200, 200): it covers x 150..250, y 180..220.
class ButtonTest : public test::UiTest {
  protected:
    // The frames are added before the button is created, because PLIST has it look its pictures up
    // by frame name.
    void SetUp() override {
        UiTest::SetUp();
        addFrame("up.png", 100, 40);
        addFrame("down.png", 100, 40);
        addFrame("off.png", 100, 40);
        button = Button::create("up.png", "down.png", "off.png", TextureResType::PLIST);
        button->setPosition(200, 200);
        button->addTouchEventListener([this](Ref*, Type type) { events.push_back(type); });
        scene->addChild(button);
    }

    // Plain link, set anew by SetUp; the scene holds the button once it is added as a child.
    Button* button = nullptr;
    std::vector<Type> events;
};

// One touch that goes down at start, slides to move and lifts there. An empty expected list means
// the button must report nothing.
struct Gesture {
    const char* name;
    Vec2 start;
    Vec2 move;
    std::vector<Type> expected;
};

class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGestureTest, ReportsTheTouchAsAButtonDoes) {
    const Gesture& g = GetParam();
    touch(TouchPhase::BEGAN, g.start.x, g.start.y);
    touch(TouchPhase::MOVED, g.move.x, g.move.y);
    // Lifts at the last moved point, so that one position decides between ENDED and CANCELED: x
    // 205 is inside, x 300 is past the right edge at 250.
    touch(TouchPhase::ENDED, g.move.x, g.move.y);
    EXPECT_EQ(events, g.expected);
}

// EdgeCounts runs from one corner to the opposite one, so the bounds count as inside. StartOutside
// begins 10 units left of the edge and slides in, which must not press the button.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(Gesture{"TapInside", {200, 200}, {205, 202}, {Type::BEGAN, Type::MOVED, Type::ENDED}},
                      Gesture{"SlideOff", {200, 200}, {300, 200}, {Type::BEGAN, Type::MOVED, Type::CANCELED}},
                      Gesture{"EdgeCounts", {150, 180}, {250, 220}, {Type::BEGAN, Type::MOVED, Type::ENDED}},
                      Gesture{"StartOutside", {140, 200}, {200, 200}, {}}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ShowsThePressedAndDisabledPictures) {
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    touch(TouchPhase::BEGAN, 200, 200);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    touch(TouchPhase::ENDED, 200, 200);
    EXPECT_TRUE(button->getRendererNormal()->isVisible());

    // Not being bright changes the picture alone: the button still hears the second tap, hence
    // four events below.
    button->setBright(false);
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    touch(TouchPhase::BEGAN, 200, 200);
    touch(TouchPhase::ENDED, 200, 200);
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED, Type::BEGAN, Type::ENDED}));
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsTakeNoTouch) {
    button->setEnabled(false);
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    touch(TouchPhase::BEGAN, 200, 200);
    touch(TouchPhase::ENDED, 200, 200);
    // Enabled again before it is hidden, so that only the hiding can explain why the second tap is
    // not heard.
    button->setEnabled(true);
    button->setVisible(false);
    touch(TouchPhase::BEGAN, 200, 200);
    touch(TouchPhase::ENDED, 200, 200);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, SwallowingKeepsTheTouchFromWhatLiesBehind) {
    int behind = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](Touch*, Event*) {
        ++behind;
        return true;
    };
    // Tied to the scene, so this listener is asked after the button, which is drawn above its
    // parent.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    touch(TouchPhase::BEGAN, 200, 200);
    touch(TouchPhase::ENDED, 200, 200);
    EXPECT_EQ(behind, 0);
    // The first tap was held back with no setting made, so swallowing is on by default.
    button->setSwallowTouches(false);
    touch(TouchPhase::BEGAN, 200, 200);
    touch(TouchPhase::ENDED, 200, 200);
    EXPECT_EQ(behind, 1);
}

TEST_F(ButtonTest, ASecondFingerOnAPressedButtonIsLeftToWhatLiesBehind) {
    int behind = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](Touch*, Event*) {
        ++behind;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    touch(TouchPhase::BEGAN, 200, 200, 1);
    // The second finger also lands inside the button; it is passed on because the first finger
    // holds the button, not because of where it is.
    touch(TouchPhase::BEGAN, 210, 205, 2);
    touch(TouchPhase::ENDED, 210, 205, 2);
    EXPECT_EQ(behind, 1);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());  // the first finger still presses it
    touch(TouchPhase::ENDED, 200, 200, 1);
    touch(TouchPhase::BEGAN, 200, 200, 2);  // free again: any finger may press it
    touch(TouchPhase::ENDED, 200, 200, 2);
    // The first pair is finger 1 and the second is finger 2's later press; its earlier touch left
    // no event.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED, Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(behind, 1);
}

TEST_F(ButtonTest, TitleSitsInTheMiddle) {
    button->setTitleText("Next");
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleText(), "Next");
    // Half of 100x40, in the button's own coordinates and not the scene's.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(50, 20));
}

TEST_F(ButtonTest, ButtonMayRemoveItselfFromItsCallback) {
    button->addTouchEventListener([this](Ref*, Type type) {
        // Removes the button while its own callback is running, so it must stay usable until the
        // touch has been handled.
        if (type == Type::ENDED) {
            button->removeFromParent();
        }
    });
    touch(TouchPhase::BEGAN, 200, 200);
    touch(TouchPhase::ENDED, 200, 200);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace vh
