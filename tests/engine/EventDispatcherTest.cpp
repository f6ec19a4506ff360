/*
 * Feeds touches, keys and pointer moves to the engine's dispatcher and checks who hears them and
 * in what order. Each fixture takes the dispatcher from the Director and registers listeners that
 * append to a log, so a test compares the whole sequence of calls. The dispatch calls reach
 * listeners at once, while the queue calls hold input back until dispatchQueued() or the next
 * frame(). A touch is offered to listeners from the topmost node down, and the ones that claim its
 * start hear the rest of it. The tree version and the key names are checked on their own, without
 * a scene.
 */
#include <map>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "vh/input/Event.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/input/EventListenerMouse.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/KeyCode.h"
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

    // The callbacks look the answer up in claims when a touch begins, so a test may change its
    // mind after registering. A name not in the map reads as false and so claims nothing.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            // Logged before the answer is given, so a listener that refuses still shows that it
            // was asked.
            log.push_back(name + ".began");
            return claims[name];
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // One full touch; the end repeats the moved position, so the log differs only by who hears
    // each phase.
    void touchAndRelease() {
        dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
        dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(20, 20));
        dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(20, 20));
    }

    EventDispatcher* dispatcher = nullptr;
    Node* top = nullptr;
    Node* bottom = nullptr;
    // Kept so that tests can turn swallowing on, replace a callback or remove the listener.
    EventListenerTouchOneByOne* topListener = nullptr;
    EventListenerTouchOneByOne* bottomListener = nullptr;
    std::map<std::string, bool> claims{{"top", true}, {"bottom", true}};
    std::vector<std::string> log;
};

// Fingers are touches of their own: "top" claims the touches that begin left of x 50 and swallows them,
// "bottom" claims the rest; each logs what it hears with the touch's id.
class FingerTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dispatcher = Director::getInstance()->getEventDispatcher();
        Node* bottom = Node::create();
        Node* top = Node::create();
        scene->addChild(bottom, 1);
        scene->addChild(top, 5);
        // Converts to the plain function pointer that listen() takes, which works only because the
        // lambda captures nothing.
        listen(top, "top", [](const Touch* touch) {
            return touch->getLocation().x < 50;
        })->setSwallowTouches(true);
        listen(bottom, "bottom", [](const Touch*) { return true; });
    }

    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool (*claims)(const Touch*)) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Each callback keeps its own copy of this helper, as it is gone when listen() returns.
        auto entry = [this, name](const char* phase, const Touch* touch) {
            log.push_back(name + "." + phase + "#" + std::to_string(touch->getId()));
        };
        listener->onTouchBegan = [entry, claims](Touch* touch, Event*) {
            entry("began", touch);
            return claims(touch);
        };
        listener->onTouchMoved = [entry](Touch* touch, Event*) { entry("moved", touch); };
        listener->onTouchEnded = [entry](Touch* touch, Event*) { entry("ended", touch); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

// Finger 1 starts at x 10, so top claims and swallows it. Finger 2 starts at x 90, where top is
// asked, refuses, and bottom claims. Later positions no longer matter, only who took the start.
TEST_F(FingerTest, EachFingerGoesToTheListenersThatClaimedItsStart) {
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10), 1);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(90, 10), 2);
    EXPECT_TRUE(dispatcher->isTouchDown());
    dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(95, 20), 2);
    dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(80, 20), 1);  // still top's: it took the start
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(80, 20), 1);
    // Finger 2 is still down; the answer turns false only when the last finger lifts.
    EXPECT_TRUE(dispatcher->isTouchDown());
    dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(70, 20), 1);  // lifted: dropped
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(95, 20), 2);
    EXPECT_FALSE(dispatcher->isTouchDown());
    EXPECT_EQ(log, (std::vector<std::string>{"top.began#1", "top.began#2", "bottom.began#2", "bottom.moved#2",
                                             "top.moved#1", "top.ended#1", "bottom.ended#2"}));
}

TEST_F(FingerTest, QueuedFingersKeepTheirIdsAndOrderAndAFingerNeverDownIsDropped) {
    std::vector<int> observed;
    // The observer sees all five queued inputs, even the move of finger 3 that reaches no
    // listener.
    dispatcher->setInputObserver(
        [&observed](const EventDispatcher::QueuedInput& input) { observed.push_back(input.touchId); });
    // Finger 3 has not begun yet, so this move is dropped; its start comes two entries later.
    dispatcher->queueTouch(TouchPhase::MOVED, Vec2(10, 10), 3);
    // With no id given, the touch belongs to finger 0.
    dispatcher->queueTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->queueTouch(TouchPhase::BEGAN, Vec2(60, 10), 3);
    dispatcher->queueTouch(TouchPhase::ENDED, Vec2(10, 10));
    dispatcher->queueTouch(TouchPhase::ENDED, Vec2(60, 10), 3);
    dispatcher->dispatchQueued();
    EXPECT_EQ(observed, (std::vector<int>{3, 0, 3, 0, 3}));
    // Finger 3 starts at x 60, so top is asked and refuses before bottom claims it; finger 0 at x
    // 10 stays with top.
    EXPECT_EQ(log, (std::vector<std::string>{"top.began#0", "top.began#3", "bottom.began#3", "top.ended#0",
                                             "bottom.ended#3"}));
}

TEST_F(TouchPriorityTest, SwallowingTopListenerKeepsTheTouchToItself) {
    topListener->setSwallowTouches(true);
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.moved", "top.ended"}));
}

TEST_F(TouchPriorityTest, NonSwallowingClaimerPassesTheTouchOn) {
    // Swallowing is left unset, so it is off by default for a plain touch listener, and both nodes
    // hear every phase.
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
    // Raises bottom from 1 to 9, above top's 5. Both listeners swallow, so the log shows only the
    // one asked first.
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
    // Removal drops the scene's reference; this extra one keeps the node alive until the release
    // below.
    bottom->retain();
    bottom->removeFromParent();
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    bottom->release();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.began", "top.began"}));
}

// The dispatcher keeps its order between touches; each change of the tree below must still reach it.
TEST_F(TouchPriorityTest, KeptOrderFollowsNodesAddedRemovedReorderedAndHidden) {
    // With both swallowing, each touch logs just the listener that was asked first, so every pair
    // in the log names the current topmost one.
    topListener->setSwallowTouches(true);
    bottomListener->setSwallowTouches(true);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));  // top, and the order is kept
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));

    Node* above = Node::create();  // a node added above both
    // The name is not in the map at first and would read as false, so the new listener would
    // refuse its touches.
    claims["above"] = true;
    scene->addChild(above, 7);
    listen(above, "above")->setSwallowTouches(true);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));

    above->removeFromParent();  // removed again
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));

    // At 0, top now lies below bottom, which is still at 1.
    top->setLocalZOrder(0);  // reordered below bottom
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));

    bottom->setVisible(false);  // hidden
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));

    Node* holder = Node::create();  // top moved under a new parent drawn above all
    scene->addChild(holder, 20);
    // Between the two parents no node owns top, so this reference carries it across.
    top->retain();
    top->removeFromParent();
    // A node's order counts only among its siblings: -1 puts top below holder, but holder at 20
    // still lifts it above bottom at 1.
    holder->addChild(top, -1);  // below its parent, which has no listener
    top->release();
    // Shown again so that it competes for the last touch; otherwise top would win without the move
    // mattering.
    bottom->setVisible(true);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));

    // Six touches, one pair each: top, above added, above removed, top lowered, bottom hidden, top
    // moved under holder.
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.ended", "above.began", "above.ended",
                                             "top.began", "top.ended", "bottom.began", "bottom.ended",
                                             "top.began", "top.ended", "top.began", "top.ended"}));
}

TEST_F(TouchPriorityTest, KeptOrderFollowsListenersAddedAndRemoved) {
    topListener->setSwallowTouches(true);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));
    // The node stays in the scene and only its listener goes, so the kept order has to follow
    // listeners as well as the tree.
    dispatcher->removeEventListener(topListener);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));
    claims["again"] = true;
    // Put on the same node as the removed listener, so it must take over the place above bottom.
    listen(top, "again")->setSwallowTouches(true);
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.ended", "bottom.began", "bottom.ended",
                                             "again.began", "again.ended"}));
}

TEST(NodeTreeVersionTest, MovesOnWithEveryChangeOfWhatIsDrawnAndNotWithoutOne) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // The count is shared by all nodes, so only a difference from the last reading means anything,
    // not the number itself.
    unsigned long version = Node::getTreeVersion();
    // Compares with the last reading and then stores the new one, so each call answers only for
    // the steps since the call before.
    const auto changed = [&version] {
        const bool moved = Node::getTreeVersion() != version;
        version = Node::getTreeVersion();
        return moved;
    };
    parent->addChild(child);
    EXPECT_TRUE(changed());
    child->setLocalZOrder(3);
    EXPECT_TRUE(changed());
    // Setting the value a node already has must not count, or a kept order would be rebuilt for
    // nothing.
    child->setLocalZOrder(3);
    EXPECT_FALSE(changed());
    child->setVisible(false);
    EXPECT_TRUE(changed());
    child->setVisible(false);
    EXPECT_FALSE(changed());
    // Moving a node, or sorting children whose order stands, leaves what is drawn above what
    // unchanged.
    child->setPosition(Vec2(4, 5));
    parent->sortAllChildren();
    EXPECT_FALSE(changed());
    parent->removeChild(child);
    EXPECT_TRUE(changed());
}

TEST_F(TouchPriorityTest, StoppedEventReachesNoLaterListener) {
    topListener->onTouchBegan = [this](Touch*, Event* event) {
        log.push_back("top.began");
        event->stopPropagation();
        // Claims nothing and swallowing is off, so only the stopped event can explain why bottom
        // is not asked.
        return false;
    };
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"top.began"}));
}

TEST_F(TouchPriorityTest, ListenerRemovingItselfAndItsNodeMidDispatchIsSafe) {
    frame();  // empties the pool: the scene is the nodes' only owner
    topListener->onTouchBegan = [this](Touch*, Event* event) {
        log.push_back("top.began");
        // Bottom would be asked next in this same dispatch, so a listener removed halfway must be
        // skipped.
        dispatcher->removeEventListener(bottomListener);
        // The node goes away while its own listener is running; the dispatcher has to get through
        // the rest of this touch without it.
        event->getCurrentTarget()->removeFromParent();  // the last owner of "top" lets go
        // The touch is claimed, yet the listener is gone with its node, so the move and end that
        // follow must log nothing.
        return true;
    };
    touchAndRelease();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began"}));
    // One listener was removed by hand, the other went with its node.
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(TouchPriorityTest, FixedPrioritiesSurroundTheSceneGraph) {
    // Registers a listener that has no node, only a number, and that never claims, so the touch
    // goes on to the next one.
    auto fixed = [this](int priority, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
    };
    // Added out of order on purpose: negative priorities come before the scene's listeners,
    // positive ones after, and the lower number first, so -5 precedes -1.
    fixed(1, "after");
    fixed(-1, "before");
    fixed(-5, "first");
    // With no claims at all, the touch runs through the whole line and the log shows the full
    // order.
    claims["top"] = claims["bottom"] = false;
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "before", "top.began", "bottom.began", "after"}));
}

TEST_F(TouchPriorityTest, TouchCarriesItsLocationsInDesignUnits) {
    Vec2 start, previous, location;
    // Overwritten on every move, so the checks see the last one: the start stays at (10, 10), and
    // the previous point is the move before, not the start.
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

TEST_F(TouchPriorityTest, ATouchNoOneHoldsIsStartedAgainAndAHeldOneIsLeftAlone) {
    Touch* began = nullptr;
    topListener->onTouchBegan = [&](Touch* touch, Event*) {
        began = touch;
        return true;
    };
    touchAndRelease();
    // Once the pool has let go and no listener has kept the touch, the dispatcher is free to use
    // the object again.
    frame();  // the first touch's autorelease is drained
    Touch* first = began;
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(40, 50));
    // Same object as before, so its location and previous location must both be set afresh and not
    // still show the earlier touch's (20, 20).
    EXPECT_EQ(began, first);
    EXPECT_EQ(began->getStartLocation(), Vec2(40, 50));
    EXPECT_EQ(began->getPreviousLocation(), Vec2(40, 50));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(40, 50));

    // Someone else now holds the touch, so the next start must use another object; writing to this
    // one would change the location its holder sees.
    first->retain();  // a listener keeps the touch it saw
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(70, 80));
    EXPECT_NE(began, first);
    EXPECT_EQ(first->getLocation(), Vec2(40, 50));
    EXPECT_EQ(began->getLocation(), Vec2(70, 80));
    first->release();
}

TEST_F(TouchPriorityTest, MovesAndEndsAfterATouchEndedReachNoOne) {
    touchAndRelease();
    // Forgets the complete touch, so anything logged from here on comes from the late phases.
    log.clear();
    dispatcher->dispatchTouch(TouchPhase::MOVED, Vec2(30, 30));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(30, 30));
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchPriorityTest, QueuedTouchesWaitForTheFramesInputPhase) {
    dispatcher->queueTouch(TouchPhase::BEGAN, Vec2(10, 10));
    EXPECT_TRUE(log.empty());
    // Runs a whole frame, whose input phase delivers what was queued.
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
    // Only releases are logged; a press sent to this layer leaves no entry.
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
    // The press adds nothing to the log, so the single entry below is the release.
    dispatcher->dispatchKey(KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
    // Turning the keyboard off must also drop a listener that was already in use: the count stays
    // at 1.
    listening->setKeyboardEnabled(false);
    dispatcher->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(log.size(), 1u);
}

// A layer that logs presses and releases of every key by name.
class NamedKeyLayer : public Layer {
  public:
    static NamedKeyLayer* create(std::vector<std::string>* log) {
        auto* layer = new NamedKeyLayer(log);
        layer->init();
        layer->autorelease();
        return layer;
    }
    // The key's name goes into the log, so one layer can tell apart any keys a test sends.
    void onKeyPressed(KeyCode key, Event*) override { _log->push_back("down " + keyName(key)); }
    void onKeyReleased(KeyCode key, Event*) override { _log->push_back("up " + keyName(key)); }

  private:
    explicit NamedKeyLayer(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;  // plain link
};

TEST_F(KeyboardTest, QueuedPressesAndReleasesOfNamedKeysArriveInOrderAtTheNextFrame) {
    std::vector<std::string> log;
    NamedKeyLayer* layer = NamedKeyLayer::create(&log);
    layer->setKeyboardEnabled(true);
    scene->addChild(layer);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->queueKey(KeyCode::KEY_1, true);
    dispatcher->queueKey(KeyCode::KEY_SPACE, true);
    dispatcher->queueKey(KeyCode::KEY_1, false);
    // Released without ever being pressed, and still delivered: keys are not dropped the way
    // touches that never began are.
    dispatcher->queueKey(KeyCode::KEY_F, false);
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "down space", "up 1", "up f"}));
}

// The table pins the exact text and digit of chosen keys. The loop after it checks only that name
// and key lead back to each other, which the table could not promise for keys it leaves out.
TEST(KeyCodeTest, EveryNamedKeyHasANameThatLeadsBackToIt) {
    const struct {
        KeyCode key;
        const char* name;
        // The digit a key stands for, or -1 for a key that is no digit; the way back through
        // digitKey() is checked only for digits.
        int digit;
    } keys[] = {
        {KeyCode::KEY_BACK, "back", -1},   {KeyCode::KEY_SPACE, "space", -1},
        {KeyCode::KEY_ENTER, "enter", -1}, {KeyCode::KEY_0, "0", 0},
        {KeyCode::KEY_1, "1", 1},          {KeyCode::KEY_5, "5", 5},
        {KeyCode::KEY_9, "9", 9},          {KeyCode::KEY_A, "a", -1},
        {KeyCode::KEY_F, "f", -1},         {KeyCode::KEY_P, "p", -1},
        {KeyCode::KEY_Z, "z", -1},         {KeyCode::KEY_LEFT, "left", -1},
        {KeyCode::KEY_RIGHT, "right", -1}, {KeyCode::KEY_UP, "up", -1},
        {KeyCode::KEY_DOWN, "down", -1},   {KeyCode::KEY_F12, "f12", -1},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(keyName(k.key), k.name);
        EXPECT_EQ(keyFromName(k.name), k.key);
        EXPECT_EQ(keyDigit(k.key), k.digit);
        if (k.digit >= 0) {
            EXPECT_EQ(digitKey(k.digit), k.key);
        }
    }
    // Walks the enumerators by number, so the named keys must run without gaps from KEY_BACK to
    // KEY_F12; a key placed outside that range would not be covered.
    for (int i = static_cast<int>(KeyCode::KEY_BACK); i <= static_cast<int>(KeyCode::KEY_F12); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << i;
    }
    // A single letter is accepted in upper case, though whole names such as "Back" and "Left" are
    // refused in the test further down.
    EXPECT_EQ(keyFromName("P"), KeyCode::KEY_P);
}

TEST(KeyCodeTest, OnlyTheArrowsEnterAndSpaceSteer) {
    // Starts at KEY_NONE, whose name is empty, so the absence of a key is also checked not to
    // steer.
    for (int i = static_cast<int>(KeyCode::KEY_NONE); i <= static_cast<int>(KeyCode::KEY_F12); ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string name = keyName(key);
        const bool steering = name == "left" || name == "right" || name == "up" || name == "down" ||
                              name == "enter" || name == "space";
        EXPECT_EQ(isSteeringKey(key), steering) << "'" << name << "'";
    }
}

TEST(KeyCodeTest, TextThatNamesNoKeyIsNoKey) {
    // Near misses: "10" is two digits, "ab" two letters, and "f1" and "f13" resemble the valid
    // "f12".
    for (const char* text : {"", "10", "-1", "esc", "Back", "ab", " ", "#", "f1", "f13", "Left", "arrow"}) {
        EXPECT_EQ(keyFromName(text), KeyCode::KEY_NONE) << "'" << text << "'";
    }
    EXPECT_EQ(keyName(KeyCode::KEY_NONE), "");
    // One step past either end of 0..9 gives no key instead of running into a neighbouring one.
    EXPECT_EQ(digitKey(10), KeyCode::KEY_NONE);
    EXPECT_EQ(digitKey(-1), KeyCode::KEY_NONE);
}

class PointerTest : public test::EngineTest {};

TEST_F(PointerTest, PointerMovesReachMouseListenersAtTheInputPhaseAndTouchesDoNotMoveIt) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<Vec2> heard;
    auto* listener = EventListenerMouse::create();
    listener->onMouseMoved = [&heard](const Vec2& at, Event* event) {
        // Checked inside the callback, where the event is at hand; the count of heard points below
        // shows that the callback did run.
        EXPECT_EQ(event->getType(), Event::Type::MOUSE);
        heard.push_back(at);
    };
    Node* node = Node::create();
    scene->addChild(node);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2::ZERO);
    dispatcher->queuePointer(Vec2(100, 200));
    // Both queued moves must arrive, in order; the second does not replace the first.
    dispatcher->queuePointer(Vec2(300, 400));
    EXPECT_TRUE(heard.empty());
    frame();
    EXPECT_EQ(heard, (std::vector<Vec2>{Vec2(100, 200), Vec2(300, 400)}));
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2(300, 400));
    // A touch at (10, 10) must leave the pointer at (300, 400), since the two positions are
    // tracked apart.
    dispatcher->dispatchTouch(TouchPhase::BEGAN, Vec2(10, 10));
    dispatcher->dispatchTouch(TouchPhase::ENDED, Vec2(10, 10));
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2(300, 400));
    node->setVisible(false);  // a hidden node's listener is skipped, the pointer still moves
    // Dispatched directly, so it takes effect without a frame.
    dispatcher->dispatchPointer(Vec2(5, 6));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2(5, 6));
}

}  // namespace
}  // namespace vh
