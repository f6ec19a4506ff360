#include <map>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "vh/input/Event.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/scene/Layer.h"

namespace vh {
namespace {

// Two full-screen nodes, "top" drawn above "bottom", each with a touch listener that logs what it hears.
class TouchPriorityTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dispatcher = Director::getInstance()->getEventDispatcher();
        bottom = Node::create();
        top = Node::create();
        // Added top first: the draw order (z), not the order of arrival, decides.
        scene->addChild(top, 5);
        scene->addChild(bottom, 1);
        topListener = listen(top, "top");
        bottomListener = listen(bottom, "bottom");
    }

    EventListenerTouchOneByOne* listen(Node* node, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + ".began");
            return claims[name];
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    void touchAndRelease() {
        dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
        dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(20, 20));
        dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(20, 20));
    }

    EventDispatcher* dispatcher = nullptr;
    Node* top = nullptr;
    Node* bottom = nullptr;
    EventListenerTouchOneByOne* topListener = nullptr;
    EventListenerTouchOneByOne* bottomListener = nullptr;
    std::map<std::string, bool> claims{{"top", true}, {"bottom", true}};
    std::vector<std::string> log;
};

TEST_F(TouchPriorityTest, SwallowingTopListenerKeepsTheTouchToItself) {
    topListener->setSwallowTouches(true);
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.moved", "top.ended"}));
}

TEST_F(TouchPriorityTest, NonSwallowingClaimerPassesTheTouchOn) {
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "bottom.began", "top.moved", "bottom.moved",
                                             "top.ended", "bottom.ended"}));
}

TEST_F(TouchPriorityTest, OnlyClaimersHearMovesAndEnds) {
    topListener->setSwallowTouches(true);
    claims["top"] = false;  // a swallowing listener that does not claim does not swallow
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "bottom.began", "bottom.moved", "bottom.ended"}));
}

TEST_F(TouchPriorityTest, ZOrderChangeChangesWhoIsAskedFirst) {
    bottom->setLocalZOrder(9);
    topListener->setSwallowTouches(true);
    bottomListener->setSwallowTouches(true);
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.began", "bottom.moved", "bottom.ended"}));
}

TEST_F(TouchPriorityTest, HiddenOrDetachedNodesAreNotAsked) {
    topListener->setSwallowTouches(true);
    top->setVisible(false);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    top->setVisible(true);
    bottom->retain();
    bottom->removeFromParent();
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    bottom->release();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.began", "top.began"}));
}

TEST_F(TouchPriorityTest, StoppedEventReachesNoLaterListener) {
    topListener->onTouchBegan = [this](Touch*, Event* event) {
        log.push_back("top.began");
        event->stopPropagation();
        return false;
    };
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"top.began"}));
}

TEST_F(TouchPriorityTest, ListenerRemovingItselfAndItsNodeMidDispatchIsSafe) {
    frame();  // empties the pool: the scene is the nodes' only owner
    topListener->onTouchBegan = [this](Touch*, Event* event) {
        log.push_back("top.began");
        dispatcher->removeEventListener(bottomListener);
        event->getCurrentTarget()->removeFromParent();  // the last owner of "top" lets go
        return true;
    };
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began"}));
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(TouchPriorityTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto fixed = [this](int priority, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed(1, "after");
    fixed(-1, "before");
    fixed(-5, "first");
    claims["top"] = claims["bottom"] = false;
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "before", "top.began", "bottom.began", "after"}));
}

TEST_F(TouchPriorityTest, TouchCarriesItsLocationsInDesignUnits) {
    Vec2 start, previous, location;
    topListener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
    };
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(20, 30));
    dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(25, 35));
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 30));
    EXPECT_EQ(location, Vec2(25, 35));
}

TEST_F(TouchPriorityTest, QueuedTouchesWaitForTheFramesInputPhase) {
    dispatcher->queueTouch(TouchPhase::BEGAN, Vec2(10, 10));
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "bottom.began"}));
}

// A layer that logs the keys it hears.
class KeyLayer : public Layer {
  public:
    static KeyLayer* create(std::vector<std::string>* log) {
        auto* layer = new KeyLayer(log);
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onKeyReleased(KeyCode key, Event*) override {
        _log->push_back(key == KeyCode::KEY_BACK ? "back" : "other");
    }

  private:
    explicit KeyLayer(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;  // plain link
};

class KeyboardTest : public test::EngineTest {};

TEST_F(KeyboardTest, BackKeyReachesKeyboardEnabledLayersOnly) {
    std::vector<std::string> log;
    KeyLayer* listening = KeyLayer::create(&log);
    listening->setKeyboardEnabled(true);
    KeyLayer* deaf = KeyLayer::create(&log);
    scene->addChild(listening);
    scene->addChild(deaf);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
    listening->setKeyboardEnabled(false);
    dispatcher->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace vh
