/*
 * Checks how actions are run and let go over a node's life: when their time starts to count, how
 * they are stopped, and which references are held meanwhile. The tests drive time by hand with
 * frame(), whose argument is in milliseconds, and then look at the node's position, its action
 * count or its reference count. The first frame an action sees only sets its start, so most tests
 * spend one frame on that before measuring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTest.h"
#include "vh/action/ActionManager.h"
#include "vh/action/CallFunc.h"
#include "vh/action/DelayTime.h"
#include "vh/action/MoveTo.h"
#include "vh/action/RemoveSelf.h"
#include "vh/action/Sequence.h"
#include "vh/base/Log.h"

namespace vh {
namespace {

// Records its own deletion.
class WatchedNode : public Node {
  public:
    explicit WatchedNode(bool* deleted) : _deleted(deleted) {}
    ~WatchedNode() override { *_deleted = true; }

  private:
    // The flag is written in the destructor, so it must outlive the node; the tests declare it
    // first.
    bool* _deleted;  // plain link
};

using ActionManagerTest = test::ActionTest;

TEST_F(ActionManagerTest, TheFrameAnActionStartsInShowsItsStartWhateverItsLength) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    // These 900 ms do not count towards the move; only the next 500 do, which gives 50 of 100.
    frame(900);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    frame(500);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheirNodeIsNotRunning) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    frame(1000);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    scene->addChild(node);
    // The earlier second passed while the node was outside the scene, so this is the action's
    // starting frame and it moves nothing.
    frame(1000);
    frame(500);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionManagerTest, RemoveSelfTakesTheNodeOutStopsTheRestAndLetsItGo) {
    bool deleted = false;
    auto* node = new WatchedNode(&deleted);
    node->init();
    Node* parent = addNode();
    parent->addChild(node);
    // Gives up the reference from new, leaving the parent as the lasting owner, so that leaving
    // the parent can delete the node.
    node->release();
    bool after = false;
    // The 200 ms frame covers the 0.1 s delay and would reach all the steps, yet the callback
    // after RemoveSelf must not run. The closing nullptr ends the argument list.
    start(node, Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                 CallFunc::create([&after] { after = true; }), nullptr));
    frame(200);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
    EXPECT_TRUE(deleted);
}

TEST_F(ActionManagerTest, StopsActionsByTagAndByPointer) {
    Node* node = addNode();
    Action* tagged = MoveTo::create(1.0f, Vec2(1, 1));
    tagged->setTag(7);
    Action* other = node->runAction(DelayTime::create(1.0f));
    node->runAction(tagged);
    node->runAction(DelayTime::create(1.0f));
    // Three actions are running here: stopping the tagged one leaves two, and stopping by pointer
    // leaves one.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_EQ(tagged->getTarget(), nullptr);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    std::vector<std::string> errors;
    Log::setSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::ERROR) {
            errors.push_back(line);
        }
    });
    Node* first = addNode();
    Node* second = addNode();
    Action* move = MoveTo::create(1.0f, Vec2(10, 0));
    first->runAction(move);
    // The action still belongs to the first node, so this call must be refused with exactly one
    // error line.
    second->runAction(move);
    // The sink refers to the local errors vector, so it is taken out before the vector goes away.
    Log::resetSink();
    EXPECT_EQ(second->getNumberOfRunningActions(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ActionManagerTest, AKeptActionRunsAgainFromItsStartAfterEndingOrBeingStopped) {
    Node* node = addNode();
    MoveTo* move = MoveTo::create(1.0f, Vec2(100, 0));
    Sequence* there = Sequence::createWithTwoActions(DelayTime::create(0.5f), move);
    // The manager drops its reference when the action ends or is stopped, so a caller that wants
    // to run it again must hold one.
    there->retain();
    node->runAction(there);
    frame();
    frame(1500);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(there->getReferenceCount(), 1u);  // the manager let go of it

    // The sequence runs this same MoveTo object, so the new end applies to its next run, which
    // starts from where the node then stands.
    move->setEndPosition(Vec2(0, 0));
    node->runAction(there);
    frame();
    frame(1000);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);  // half way back: the delay ran again first
    node->stopAllActions();
    EXPECT_EQ(there->getReferenceCount(), 1u);

    node->runAction(there);
    frame();
    // The move was stopped at 50, so this run spends 0.5 s waiting and then goes from 50 to 0.
    frame(1500);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    there->release();
}

TEST_F(ActionManagerTest, ANodeLeftWithoutActionsIsLetGoAndCanRunActionsAgain) {
    bool deleted = false;
    auto* node = new WatchedNode(&deleted);
    node->init();
    scene->addChild(node);
    node->release();
    for (int round = 0; round < 3; ++round) {
        node->runAction(MoveTo::create(0.1f, Vec2(static_cast<float>(round), 0)));
        EXPECT_EQ(node->getReferenceCount(), 2u) << round;  // the scene's and the manager's
        frame();
        // Longer than the 0.1 s move, so the action ends and the manager gives back its reference
        // to the node.
        frame(200);
        EXPECT_EQ(node->getReferenceCount(), 1u) << round;
        EXPECT_FLOAT_EQ(node->getPositionX(), static_cast<float>(round));
    }
    node->removeFromParent();
    EXPECT_TRUE(deleted);
}

TEST_F(ActionManagerTest, ActionStartedFromACallbackRunsFromThatFrame) {
    Node* node = addNode();
    // The new action is added while the manager is still working through the frame. That frame
    // serves as its start, so the 500 ms after it give half of 20.
    start(node, CallFunc::create([node] { node->runAction(MoveTo::create(1.0f, Vec2(0, 20))); }));
    frame(500);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

}  // namespace
}  // namespace vh
