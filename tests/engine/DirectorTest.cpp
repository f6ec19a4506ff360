/*
 * Pins down what the director does in one frame and in which order. Helper objects write a word
 * into a shared log when they update, draw, enter, exit or are deleted, and a test compares the
 * whole log, so an extra or misplaced step fails too. Scene changes asked for during a frame wait
 * until it has been drawn. The remaining tests cover tasks from other threads, the life of
 * autoreleased objects, the node drawn above the scenes and the visible area.
 */
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"
#include "support/LoggingNode.h"
#include "vh/action/CallFunc.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"

namespace vh {
namespace {

using test::EngineTest;
using test::LoggingNode;

class DirectorTest : public EngineTest {};

// A renderer that logs the end of each frame.
class PresentLogger : public test::RecordingRenderer {
  public:
    explicit PresentLogger(std::vector<std::string>* log) : _log(log) {}
    void endFrame() override { _log->push_back("present"); }

  private:
    std::vector<std::string>* _log;  // plain link
};

// An object whose release by the pool shows up in the log.
class Pooled : public Ref {
  public:
    explicit Pooled(std::vector<std::string>* log) : _log(log) {}
    ~Pooled() override { _log->push_back("drained"); }

  private:
    std::vector<std::string>* _log;  // plain link
};

Scene* sceneWith(Node* child) {
    Scene* scene = Scene::create();
    scene->addChild(child);
    return scene;
}

class DirectorLoopTest : public EngineTest {
  protected:
    // A node that logs its drawing too.
    LoggingNode* loggingNode(const std::string& name) {
        return LoggingNode::create(&log, name, LoggingNode::Draws::LOGGED);
    }

    // Nodes and helpers hold its address and write even when they are deleted, so it must outlive
    // them.
    std::vector<std::string> log;
};

TEST_F(DirectorLoopTest, OneFrameRunsItsPhasesInOrder) {
    Director* director = Director::getInstance();
    director->setRenderer(std::make_unique<PresentLogger>(&log));
    LoggingNode* node = loggingNode("node");
    node->setContentSize(Size(1024, 768));
    scene->addChild(node);
    node->scheduleUpdate();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("input");
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Queued and not sent at once, so that input takes its place within the frame.
    director->getEventDispatcher()->queueTouch(TouchPhase::BEGAN, Vec2(5, 5));
    node->runAction(CallFunc::create([this] { log.push_back("action"); }));
    director->postToMainThread([this] { log.push_back("queue"); });
    (new Pooled(&log))->autorelease();
    director->replaceScene(sceneWith(loggingNode("next")));
    // Drops what the set-up logged, such as the node entering the scene.
    log.clear();

    frame();

    // Posted tasks come before input, and updates before actions. After the picture is presented
    // the pool is drained, and last of all the scenes change, the old one leaving and being
    // deleted before the new one enters.
    EXPECT_EQ(log,
              (std::vector<std::string>{"queue", "input", "node.update", "action", "node.draw", "present",
                                        "drained", "node.exit", "node.deleted", "next.enter"}));
}

TEST_F(DirectorLoopTest, SceneReplacedFromItsOwnUpdateSurvivesTheFrame) {
    Director* director = Director::getInstance();
    LoggingNode* node = loggingNode("old");
    scene->addChild(node);
    node->scheduleUpdate();
    node->onUpdate = [this, director](LoggingNode*) {
        director->replaceScene(sceneWith(loggingNode("new")));
        log.push_back("replace-requested");
        // The request alone changes nothing: the old scene stays the running one, and is drawn
        // once more, until the frame is over.
        EXPECT_EQ(director->getRunningScene(), scene);
    };
    log.clear();

    frame();

    EXPECT_EQ(log, (std::vector<std::string>{"old.update", "replace-requested", "old.draw", "old.exit",
                                             "old.deleted", "new.enter"}));
    EXPECT_NE(director->getRunningScene(), scene);
}

TEST_F(DirectorLoopTest, LastReplacementOfAFrameWins) {
    Director* director = Director::getInstance();
    director->replaceScene(sceneWith(loggingNode("first")));
    director->replaceScene(sceneWith(loggingNode("second")));
    frame();
    // The first scene was never run, so it is deleted with no enter or exit in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"first.deleted", "second.enter"}));
}

// A scene built later is built after the frame, once the old one has left and gone; the last request
// of a frame wins whichever kind it is, and a build that fails leaves an empty scene running.
TEST_F(DirectorLoopTest, ASceneBuiltLaterIsBuiltOnceTheOldOneHasGone) {
    Director* director = Director::getInstance();
    scene->addChild(loggingNode("old"));
    log.clear();
    director->replaceSceneBuiltLater([this] {
        log.push_back("build");
        return sceneWith(loggingNode("new"));
    });
    EXPECT_TRUE(director->hasSceneBuildPending());
    frame();
    // "build" comes after "old.deleted", so the two scenes do not exist at the same time.
    EXPECT_EQ(log, (std::vector<std::string>{"old.draw", "old.exit", "old.deleted", "build", "new.enter"}));
    EXPECT_FALSE(director->hasSceneBuildPending());

    log.clear();
    // The plain replacement that follows cancels this builder, so "overruled" must not appear at
    // all.
    director->replaceSceneBuiltLater([this] {
        log.push_back("overruled");
        return Scene::create();
    });
    director->replaceScene(sceneWith(loggingNode("plain")));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"new.draw", "new.exit", "new.deleted", "plain.enter"}));

    log.clear();
    // The other way round: the later builder pushes out a scene that already exists, which is
    // deleted before the running one leaves.
    director->replaceScene(sceneWith(loggingNode("dropped")));
    director->replaceSceneBuiltLater([] { return nullptr; });
    frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"plain.draw", "dropped.deleted", "plain.exit", "plain.deleted"}));
    // The builder gave null, yet a scene without children is put in place, so callers still find a
    // running scene.
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_TRUE(director->getRunningScene()->getChildren().empty());
}

TEST_F(DirectorLoopTest, StoppedAnimationRunsNoUpdatesAndDrawsNothing) {
    Director* director = Director::getInstance();
    LoggingNode* node = loggingNode("n");
    scene->addChild(node);
    node->scheduleUpdate();
    log.clear();
    director->stopAnimation();
    // A stopped director still accepts frames but neither updates nor draws in them.
    frame();
    EXPECT_TRUE(log.empty());
    director->startAnimation();
    // Five seconds pass in this step, but the first frame after a restart counts as 0 s; the
    // following 20 ms frame is measured as usual.
    frame(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"n.update", "n.draw"}));
    // The time spent stopped does not show up as one huge step.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frame(20);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.020f);
}

TEST_F(DirectorTest, TasksPostedFromAnotherThreadRunOnTheMainThreadNextFrame) {
    std::thread::id ranOn;
    int runs = 0;
    std::thread poster([&] {
        Director::getInstance()->postToMainThread([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    // After the join the task is surely queued and the captured locals are no longer shared with a
    // running thread. The count is still 0, since posting does not run the task.
    poster.join();
    EXPECT_EQ(runs, 0);
    frame();
    // A second frame shows that the task is taken off the queue and not run again.
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    Node* kept = Node::create();
    Node* dropped = Node::create();
    // Raises the count to 2; the pool gives back one at the end of the frame, leaving the 1
    // checked below. `dropped` has no other owner, so afterwards it is compared as an address and
    // not used.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(dropped));
    frame();
    EXPECT_FALSE(AutoreleasePool::getInstance()->contains(dropped));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST_F(DirectorTest, NotificationNodeIsDrawnAboveAndKeptAcrossScenes) {
    Director* director = Director::getInstance();
    // The red values tell the draws apart: 1 is a layer of the scene, 2 the card. The layer's
    // order of 100 shows that the card is above even high children.
    scene->addChild(LayerColor::create(Color4B(1, 0, 0, 255), 10, 10), 100);
    LayerColor* card = LayerColor::create(Color4B(2, 0, 0, 255), 10, 10);
    // The test's own reference keeps the card valid after the director lets go of it.
    card->retain();
    director->setNotificationNode(card);
    EXPECT_TRUE(card->isRunning());
    director->replaceScene(Scene::create());
    frame();
    // The first frame still draws the old scene and then changes over; the second draws the new,
    // empty scene, so the card is the single draw left.
    frame();
    EXPECT_EQ(director->getNotificationNode(), card);
    ASSERT_EQ(renderer->draws.size(), 1u);
    // The fixture's pointer still named the replaced scene, so it is set anew before a child is
    // added.
    scene = director->getRunningScene();
    scene->addChild(LayerColor::create(Color4B(1, 0, 0, 255), 10, 10), 100);
    frame();
    ASSERT_EQ(renderer->draws.size(), 2u);
    // Draws are listed from back to front, so the card must come second.
    EXPECT_EQ(renderer->draws[1].vertices[0].color.r, 2);
    director->setNotificationNode(nullptr);
    EXPECT_FALSE(card->isRunning());
    card->release();
}

TEST_F(DirectorTest, FixedWidthViewGivesTheVisibleArea) {
    GLView* view = GLView::createHeadless(1280, 720);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
    Director::getInstance()->setOpenGLView(view);
    // 1280/1024 is a scale of 1.25, and 720/1.25 = 576, so the height of 768 asked for gives way.
    // Nothing is cut off, which leaves the visible origin at zero.
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1024, 576));
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(1024, 576));
    EXPECT_EQ(Director::getInstance()->getVisibleOrigin(), Vec2::ZERO);
}

}  // namespace
}  // namespace vh
