/*
 * Drives keyboard focus through the real event path: a test queues keys or pointer moves on the
 * dispatcher, runs a frame, and asks the director's navigator which node has the focus. Five named
 * buttons stand at fixed positions, and each records its name when a touch on it ends. Queued
 * input takes effect in the next frame, so every check of its result comes after one. The first
 * key brings up the mark and does not move it, which is why the movement test spends one key
 * before its table.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/EngineTest.h"
#include "vh/input/EventDispatcher.h"
#include "vh/ui/Button.h"
#include "vh/ui/FocusNavigator.h"
#include "vh/ui/Layout.h"

namespace vh::test {
namespace {

// A screen of four buttons in a square and one aside, as keys see it:
//   a(200,500)   b(600,500)
//   c(200,200)   d(600,200)      e(900,520)
class FocusNavigatorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const auto& [name, x, y] : std::vector<std::tuple<std::string, float, float>>{
                 {"a", 200, 500}, {"b", 600, 500}, {"c", 200, 200}, {"d", 600, 200}, {"e", 900, 520}}) {
            ui::Button* button = ui::Button::create();
            button->setContentSize(Size(100, 60));
            button->setPosition(x, y);
            button->setName(name);
            // The name is copied into the lambda, because the loop's string is gone by the time a
            // button fires.
            button->addTouchEventListener([this, label = name](Ref*, ui::Widget::TouchEventType type) {
                if (type == ui::Widget::TouchEventType::ENDED) {
                    pressed.push_back(label);
                }
            });
            scene->addChild(button);
        }
        navigator()->setMarkImages("", "");
    }
    static ui::FocusNavigator* navigator() { return Director::getInstance()->getFocusNavigator(); }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // Press and release are both queued before one frame, so each call is a full tap. Tests that
    // need the key held down queue the halves themselves.
    void key(KeyCode k) {
        dispatcher()->queueKey(k, true);
        dispatcher()->queueKey(k, false);
        frame();
    }
    // Gives an empty string when nothing has the focus. The buttons all have names, so the two
    // cases can't be confused.
    std::string focused() const {
        Node* node = navigator()->getFocused();
        return node ? node->getName() : "";
    }
    std::vector<std::string> pressed;
};

TEST_F(FocusNavigatorTest, TheMarkWaitsForAKeyAndStartsOnTheDefaultPlace) {
    scene->getChildByName("d")->setFocusDefault(true);
    frame();
    EXPECT_EQ(focused(), "") << "no mark before a key";
    key(KeyCode::KEY_RIGHT);
    EXPECT_EQ(focused(), "d") << "the first key only shows where the focus is";
}

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestPlaceInTheirDirection) {
    scene->getChildByName("a")->setFocusDefault(true);
    // Each row starts where the one before ended. From e (900,520), DOWN goes to d (600,200) and
    // not to b (600,500), which is nearly level with e and so lies to its left. At an edge the
    // focus stays put.
    const struct {
        KeyCode key;
        const char* to;
    } moves[] = {
        {KeyCode::KEY_RIGHT, "b"}, {KeyCode::KEY_RIGHT, "e"}, {KeyCode::KEY_RIGHT, "e"},  // nothing further
        {KeyCode::KEY_DOWN, "d"},  {KeyCode::KEY_LEFT, "c"},  {KeyCode::KEY_UP, "a"},
        {KeyCode::KEY_UP, "a"},    {KeyCode::KEY_DOWN, "c"},  {KeyCode::KEY_RIGHT, "d"},
    };
    key(KeyCode::KEY_UP);  // shows the mark on a
    ASSERT_EQ(focused(), "a");
    for (const auto& move : moves) {
        key(move.key);
        EXPECT_EQ(focused(), move.to) << keyName(move.key);
    }
}

TEST_F(FocusNavigatorTest, EnterPressesTheFocusedButtonThroughTheTouchRouting) {
    scene->getChildByName("b")->setFocusDefault(true);
    // The two halves of the key are sent in separate frames to see the state between them, when
    // the touch is down and the button has not yet fired.
    dispatcher()->queueKey(KeyCode::KEY_ENTER, true);
    frame();
    EXPECT_TRUE(pressed.empty()) << "a press is a finger down: the button fires on the release";
    EXPECT_TRUE(dispatcher()->isTouchDown());
    dispatcher()->queueKey(KeyCode::KEY_ENTER, false);
    frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"b"});
    EXPECT_FALSE(dispatcher()->isTouchDown());
}

TEST_F(FocusNavigatorTest, TheMouseHidesTheMarkAndAScopeKeepsTheFocusInside) {
    // No button is marked as the default here, so the test asks for some focus without naming
    // which.
    key(KeyCode::KEY_DOWN);
    EXPECT_NE(focused(), "");
    dispatcher()->queuePointer(Vec2(10, 10));
    frame();
    EXPECT_EQ(focused(), "") << "mouse use hides the mark";

    // A popup over the screen: only its own buttons count while it shows.
    ui::Layout* popup = ui::Layout::create();
    // While this node is visible, places outside it are no candidates for the focus.
    popup->setFocusScope(true);
    ui::Button* ok = ui::Button::create();
    ok->setContentSize(Size(80, 40));
    // The middle of the square: the screen's buttons surround it, so every arrow would have
    // somewhere to go if the scope did not hold.
    ok->setPosition(500, 380);
    ok->setName("ok");
    popup->addChild(ok);
    scene->addChild(popup);
    for (KeyCode k : {KeyCode::KEY_LEFT, KeyCode::KEY_UP, KeyCode::KEY_RIGHT, KeyCode::KEY_DOWN}) {
        key(k);
        EXPECT_EQ(focused(), "ok") << keyName(k);
    }
    popup->setVisible(false);
    frame();
    EXPECT_NE(focused(), "ok") << "a hidden popup gives the focus back to the screen";
}

TEST_F(FocusNavigatorTest, HiddenDisabledAndSuspendedPlacesTakeNoFocus) {
    // Three separate ways to leave the navigation: a disabled widget, an invisible node, and a
    // node whose focus kind is cleared.
    static_cast<ui::Widget*>(scene->getChildByName("a"))->setEnabled(false);
    scene->getChildByName("b")->setVisible(false);
    scene->getChildByName("c")->setFocusKind("");
    std::vector<Node*> places;
    navigator()->collectPlaces(places);
    std::vector<std::string> names;
    for (Node* place : places) {
        names.push_back(place->getName());
    }
    // The comparison includes the order, which is the order in which the buttons were added to the
    // scene.
    EXPECT_EQ(names, (std::vector<std::string>{"d", "e"}));
    navigator()->setSuspended(true);
    key(KeyCode::KEY_RIGHT);
    EXPECT_EQ(focused(), "") << "a suspended navigation leaves the keys to the screen";
}

}  // namespace
}  // namespace vh::test
