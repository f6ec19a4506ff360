/*
 * Drives a virtual SDL controller through the game pad code and checks which keys and stick
 * positions come out at the far end. A test sets a button or stick, frame() polls the resulting
 * SDL events into the pad, the pad queues input on the dispatcher, and dispatchQueued() reports
 * each entry to the observer, which writes it down as text. Nothing is heard until frame() runs,
 * and its result covers that one frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vh/input/EventDispatcher.h"
#include "vh/platform/GamePad.h"

namespace vh {
namespace {

// The virtual controller as the runner drives it: SDL events polled into the pad, the pad's input
// queued on a dispatcher of its own and written down as the input phase takes it.
class GamePadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_TRUE(pad.start(true));
        dispatcher.setInputObserver([this](const EventDispatcher::QueuedInput& input) {
            switch (input.kind) {
                case EventDispatcher::QueuedInput::Kind::KEY:
                    heard.push_back(std::string(input.pressed ? "down " : "up ") + keyName(input.key));
                    break;
                case EventDispatcher::QueuedInput::Kind::STICK:
                    // The cast cuts towards zero, so the positions used here, such as 0.25 for 25,
                    // are ones a float holds exactly.
                    heard.push_back("stick " + std::to_string(input.stick) + " " +
                                    std::to_string(static_cast<int>(input.location.x * 100)) + " " +
                                    std::to_string(static_cast<int>(input.location.y * 100)));
                    break;
                default:
                    heard.push_back("other");
                    break;
            }
        });
    }
    void TearDown() override {
        // The pad is a member and outlives TearDown, so it is stopped here while SDL is still up.
        // A test may have stopped it already, so a second stop() has to be harmless.
        pad.stop();
        SDL_Quit();
    }
    // One frame's events into the pad, then the input phase.
    std::vector<std::string> frame() {
        heard.clear();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            pad.handleEvent(event, dispatcher);
        }
        dispatcher.dispatchQueued();
        return heard;
    }

    GamePad pad;
    EventDispatcher dispatcher;
    std::vector<std::string> heard;
};

TEST_F(GamePadTest, ButtonsBecomeTheKeysTheyStandFor) {
    const struct {
        const char* button;
        const char* key;
    } buttons[] = {
        {"a", "enter"},   {"b", "back"},      {"start", "p"},  {"up", "up"}, {"down", "down"},
        {"left", "left"}, {"right", "right"}, {"lb", "1"},     {"rb", "2"},  {"x", "3"},
        {"y", "4"},       {"lt", "5"},        {"rt", "space"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        ASSERT_TRUE(pad.setVirtualButton(b.button, true));
        EXPECT_EQ(frame(), std::vector<std::string>{std::string("down ") + b.key});
        ASSERT_TRUE(pad.setVirtualButton(b.button, false));
        EXPECT_EQ(frame(), std::vector<std::string>{std::string("up ") + b.key});
    }
    ASSERT_TRUE(pad.setVirtualButton("back", true));
    EXPECT_TRUE(frame().empty()) << "the back (select) button stands for nothing";
    EXPECT_FALSE(pad.setVirtualButton("turbo", true));
}

TEST_F(GamePadTest, SticksAreQueuedInHundredthsWithYUpAndOnlyWhenTheyMove) {
    ASSERT_TRUE(pad.setVirtualStick(EventDispatcher::STICK_LEFT, Vec2(0.5f, 0.25f)));
    // One stick move gives two entries, as each axis arrives as its own event and queues the whole
    // stick: first x with the old y of 0, then both.
    EXPECT_EQ(frame(), (std::vector<std::string>{"stick 0 50 0", "stick 0 50 25"}));
    EXPECT_EQ(dispatcher.getStick(EventDispatcher::STICK_LEFT), Vec2(0.5f, 0.25f));
    ASSERT_TRUE(pad.setVirtualStick(EventDispatcher::STICK_LEFT, Vec2(0.5f, 0.25f)));
    EXPECT_TRUE(frame().empty()) << "a stick that stays is not queued again";
    ASSERT_TRUE(pad.setVirtualStick(EventDispatcher::STICK_RIGHT, Vec2(-1, -1)));
    EXPECT_EQ(frame(), (std::vector<std::string>{"stick 1 -100 0", "stick 1 -100 -100"}));
    EXPECT_EQ(dispatcher.getInputMode(), EventDispatcher::InputMode::KEYS);
}

TEST_F(GamePadTest, AStoppedPadHearsNoMore) {
    ASSERT_TRUE(pad.setVirtualButton("a", true));
    EXPECT_EQ(frame(), std::vector<std::string>{"down enter"});
    pad.stop();
    EXPECT_FALSE(pad.isStarted());
    // The button was still held at the stop, and not even its "up enter" comes through.
    EXPECT_TRUE(frame().empty());
}

}  // namespace
}  // namespace vh
