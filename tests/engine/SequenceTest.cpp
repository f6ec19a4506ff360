/*
 * Checks that a sequence runs its parts one after another, through frames of chosen length.
 * Callbacks append letters to a shared string, so its contents show both the order and the number
 * of calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "ActionTest.h"
#include "vh/action/CallFunc.h"
#include "vh/action/DelayTime.h"
#include "vh/action/MoveTo.h"
#include "vh/action/Sequence.h"

namespace vh {
namespace {

class SequenceTest : public test::ActionTest {
  protected:
    CallFunc* mark(char c) {
        return CallFunc::create([this, c] { _marks += c; });
    }

    std::string _marks;
};

TEST_F(SequenceTest, RunsPartsInOrderAndEachCallOnce) {
    Node* node = addNode();
    // The callback at the front fires on start. The others follow the clock: b at 500 ms when the
    // delay ends, c at 1000 ms when the move ends.
    start(node, Sequence::create(mark('a'), DelayTime::create(0.5f), mark('b'),
                                 MoveTo::create(0.5f, Vec2(100, 0)), mark('c'), nullptr));
    EXPECT_EQ(_marks, "a");
    frame(250);
    EXPECT_EQ(_marks, "a");
    frame(250);
    EXPECT_EQ(_marks, "ab");
    frame(250);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01f);
    EXPECT_EQ(_marks, "ab");
    frame(250);
    EXPECT_EQ(_marks, "abc");
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    frame(250);
    EXPECT_EQ(_marks, "abc");
}

TEST_F(SequenceTest, OneLongFrameStillRunsEveryPartInOrder) {
    Node* node = addNode();
    start(node, Sequence::create(DelayTime::create(0.1f), mark('a'), MoveTo::create(0.1f, Vec2(0, 9)),
                                 DelayTime::create(0.1f), mark('b'), nullptr));
    // The parts last 0.3 s together, so this single frame has to carry its leftover time through
    // all of them.
    frame(5000);
    EXPECT_EQ(_marks, "ab");
    EXPECT_FLOAT_EQ(node->getPositionY(), 9);
}

TEST_F(SequenceTest, StopsAtTheFirstNullAndRefusesAnEmptyList) {
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    // The null ends the list, so the 9 second delay behind it does not count.
    Sequence* single = Sequence::create(DelayTime::create(0.5f), nullptr, DelayTime::create(9.0f));
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 0.5f);
}

TEST_F(SequenceTest, StoppingFromItsOwnCallbackEndsIt) {
    Node* node = addNode();
    // The letter x would be due within the same long frame, so it shows whether the sequence goes
    // on after being stopped from inside.
    start(node, Sequence::create(DelayTime::create(0.1f),
                                 CallFunc::create([node] { node->stopAllActions(); }), mark('x'), nullptr));
    frame(1000);
    EXPECT_EQ(_marks, "");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace vh
