/*
 * Tests scene nodes by their visible results: draw order, cascading opacity and colour,
 * transforms, tree queries and scheduled updates. Drawing tests give quads a red value as an id
 * and read it back from the recorded draws after frame(). Timing tests let LoggingNode write
 * entering, updating, leaving and deletion into one vector, so the order of events can be compared
 * as text. Where a test goes on using a node that has no parent to hold it, it pairs retain() with
 * release().
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/LoggingNode.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Node.h"

namespace vh {
namespace {

using test::EngineTest;
using test::LoggingNode;

class NodeTest : public EngineTest {};

// A 10x10 quad whose red channel names it in the recorded draws.
LayerColor* quad(uint8_t id) {
    return LayerColor::create(Color4B(id, 0, 0, 255), 10, 10);
}

std::vector<int> drawnIds(const test::RecordingRenderer& renderer) {
    std::vector<int> ids;
    for (const auto& draw : renderer.draws) {
        // Relies on each quad having a draw of its own, so that the first vertex is enough to name
        // it.
        ids.push_back(draw.vertices[0].color.r);
    }
    return ids;
}

class NodeDrawTest : public EngineTest {};

TEST_F(NodeDrawTest, ChildrenDrawBySmallerZFirstThenByArrival) {
    Node* parent = quad(100);
    scene->addChild(parent);
    // Ids 1 and 5 share z 2, and ids 2 and 4 share z -1; in both pairs the one added first is
    // drawn first.
    parent->addChild(quad(1), 2);
    parent->addChild(quad(2), -1);
    parent->addChild(quad(3), 0);
    parent->addChild(quad(4), -1);
    parent->addChild(quad(5), 2);
    frame();
    // Negative z is drawn before the parent itself.
    EXPECT_EQ(drawnIds(*renderer), (std::vector<int>{2, 4, 100, 3, 1, 5}));
}

TEST_F(NodeDrawTest, ZChangeMakesTheNodeTheLatestArrivalOfItsZ) {
    Node* a = quad(1);
    Node* b = quad(2);
    Node* c = quad(3);
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 1);
    frame();
    EXPECT_EQ(drawnIds(*renderer), (std::vector<int>{2, 1, 3}));
    // All three end at z 1. b joins behind a and c; then a leaves for 0 and returns, which puts it
    // behind b. The order becomes c, b, a, although a has the same z as before.
    b->setLocalZOrder(1);
    a->setLocalZOrder(0);
    a->setLocalZOrder(1);
    frame();
    EXPECT_EQ(drawnIds(*renderer), (std::vector<int>{3, 2, 1}));
}

TEST_F(NodeDrawTest, InvisibleNodeHidesItsWholeSubtree) {
    Node* parent = quad(1);
    parent->addChild(quad(2));
    scene->addChild(parent);
    scene->addChild(quad(3));
    // Quad 2 is still set visible itself; it disappears because drawing stops at its parent.
    parent->setVisible(false);
    frame();
    EXPECT_EQ(drawnIds(*renderer), (std::vector<int>{3}));
}

TEST_F(NodeDrawTest, QuadLandsAtItsDesignPositionWithYFlipped) {
    LayerColor* layer = quad(1);
    layer->setPosition(100, 200);
    scene->addChild(layer);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    // Design (100, 200) is pixel (100, 768 - 200) in a 1024x768 frame.
    EXPECT_FLOAT_EQ(renderer->draws[0].vertices[0].x, 100);
    EXPECT_FLOAT_EQ(renderer->draws[0].vertices[0].y, 568);
}

struct OpacityCase {
    const char* name;
    bool parentCascades;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    uint8_t expectedChild;
    uint8_t expectedGrandchild;  // the grandchild keeps its own 255
};

class OpacityCascadeTest : public EngineTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(OpacityCascadeTest, DisplayedOpacityFollowsTheParentWhenItCascades) {
    const OpacityCase& c = GetParam();
    LayerColor* parent = quad(1);
    LayerColor* child = quad(2);
    LayerColor* grandchild = quad(3);
    parent->setCascadeOpacityEnabled(c.parentCascades);
    parent->addChild(child);
    child->addChild(grandchild);
    scene->addChild(parent);
    // Set after the tree is built, so the new value has to reach children that are already
    // attached.
    parent->setOpacity(c.parentOpacity);
    child->setOpacity(c.childOpacity);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedChild);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), c.expectedGrandchild);
    frame();
    // Three draws are expected in the Hidden row too: an opacity of 0 does not skip the draw.
    ASSERT_EQ(renderer->draws.size(), 3u);
    EXPECT_EQ(renderer->draws[1].vertices[0].color.a, c.expectedChild);
    EXPECT_EQ(renderer->draws[2].vertices[0].color.a, c.expectedGrandchild);
}

// Opacities multiply as fractions of 255: 128 x 128 / 255 is 64 after dropping the rest. In
// NoCascade the child keeps its 200, but the child itself still cascades, so the grandchild shows
// 200 and not 255.
INSTANTIATE_TEST_SUITE_P(Cases, OpacityCascadeTest,
                         ::testing::Values(OpacityCase{"Cascade", true, 128, 255, 128, 128},
                                           OpacityCase{"CascadeTwice", true, 128, 128, 64, 64},
                                           OpacityCase{"Hidden", true, 0, 255, 0, 0},
                                           OpacityCase{"NoCascade", false, 128, 200, 200, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, DetachedChildDropsItsParentsOpacity) {
    // Neither node is in a scene; displayed values have to be right without one.
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->setOpacity(100);
    parent->addChild(child);
    // Keeps the child alive whatever removeChild does with the parent's reference.
    child->retain();
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    parent->removeChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    child->release();
}

TEST_F(NodeTest, ColourCascadesOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor(Color3B(255, 0, 128));
    // Unlike opacity, colour does not cascade by default. Switching it on applies the colour the
    // parent already has, with no new setColor call.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Vec2 scale;
    float rotation;
    Vec2 local;
    Vec2 world;
};

class NodeTransformTest : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, LocalPointMapsToWorldAndBack) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    // The offset shows that world space includes the parent: a node at (200, 100) has its anchor
    // at (210, 120).
    parent->setPosition(10, 20);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    parent->addChild(node);
    scene->addChild(parent);
    Vec2 world = node->convertToWorldSpace(c.local);
    EXPECT_TRUE(world.fuzzyEquals(c.world, 1e-3f)) << world.x << "," << world.y;
    // Starts from the expected world point and not the computed one, so an error in one direction
    // cannot cancel out in the other.
    Vec2 back = node->convertToNodeSpace(c.world);
    EXPECT_TRUE(back.fuzzyEquals(c.local, 1e-3f)) << back.x << "," << back.y;
}

// Scaled: (100, 50) is (50, 25) from the anchor, times (2, 3) is (100, 75), plus (210, 120) is
// (310, 195). RotatedThenFlipped shows that scale applies before rotation: the offset (50, 0)
// flips to (-50, 0), and turning that clockwise gives (0, 50), so y is 170. Rotating first would
// give 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        // Anchor (0, 0): the position is the bottom-left corner (plus the parent's position).
        TransformCase{"Plain", {200, 100}, {0, 0}, {1, 1}, 0, {0, 0}, {210, 120}},
        // The anchor point lands on the position.
        TransformCase{"Anchored", {200, 100}, {0.5f, 0.5f}, {1, 1}, 0, {50, 25}, {210, 120}},
        TransformCase{"Scaled", {200, 100}, {0.5f, 0.5f}, {2, 3}, 0, {100, 50}, {310, 195}},
        // Positive rotation turns clockwise: the right-hand edge's midpoint goes straight down.
        TransformCase{"RotatedClockwise", {200, 100}, {0.5f, 0.5f}, {1, 1}, 90, {100, 25}, {210, 70}},
        TransformCase{"RotatedThenFlipped", {200, 100}, {0.5f, 0.5f}, {-1, 1}, 90, {100, 25}, {210, 170}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, BoundingBoxIsTheContentRectInParentSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 100);
    node->setRotation(90);
    // A quarter turn swaps the sides to 50x100 around (200, 100), so the box begins at (200 - 25,
    // 100 - 50).
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 175, 1e-3);
    EXPECT_NEAR(box.getMinY(), 50, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
}

TEST_F(NodeTest, TreeQueriesAndRefusals) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // The third argument is a tag when it is an int and a name when it is a string.
    parent->addChild(child, 3, 42);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    Node* other = Node::create();
    other->addChild(child);  // refused: it already has a parent
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

class NodeTimeTest : public EngineTest {
  protected:
    // The nodes get a pointer to this vector and write to it even when they are deleted, so it has
    // to outlive them.
    std::vector<std::string> log;
};

TEST_F(NodeTimeTest, UpdatesRunInSchedulingOrderNotTreeOrder) {
    LoggingNode* a = LoggingNode::create(&log, "a");
    LoggingNode* b = LoggingNode::create(&log, "b");
    LoggingNode* c = LoggingNode::create(&log, "c");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // Drops the enter lines written by addChild, leaving the updates alone to compare.
    log.clear();
    b->scheduleUpdate();
    c->scheduleUpdate();
    a->scheduleUpdate();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b.update", "c.update", "a.update"}));
}

TEST_F(NodeTimeTest, NodeOutsideTheRunningSceneIsNotUpdated) {
    LoggingNode* idle = LoggingNode::create(&log, "idle");
    // The node has no parent yet, and the frame below would otherwise let go of its last
    // reference.
    idle->retain();
    idle->scheduleUpdate();
    frame();
    EXPECT_TRUE(log.empty());
    // The update scheduled earlier was kept, so entering the scene is enough to start it.
    scene->addChild(idle);
    idle->release();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"idle.enter", "idle.update"}));
}

TEST_F(NodeTimeTest, NodeRemovingItselfInItsUpdateLivesUntilTheUpdateReturns) {
    LoggingNode* node = LoggingNode::create(&log, "n");
    scene->addChild(node);
    node->scheduleUpdate();
    node->onUpdate = [this](LoggingNode* self) {
        // This drops the scene's reference while the node's own callback is running.
        // "after-remove" must come before "n.deleted": if the node died here, the callback would
        // be destroyed while it still runs.
        self->removeFromParent();
        log.push_back("after-remove");
    };
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"n.enter", "n.update", "n.exit", "after-remove", "n.deleted"}));
    frame();  // the removed node is not updated again
    EXPECT_EQ(log.back(), "n.deleted");
}

TEST_F(NodeTimeTest, KeyedSchedulesRunReplaceAndStop) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("every"); }, "tick");
    node->scheduleOnce([&](float) { calls.push_back("once"); }, 0.030f, "later");
    frame(16);  // the director's first frame has a zero delta
    frame(16);
    // The keyed schedule has no interval and runs once per frame, even on the first one with its
    // zero delta. Only 16 ms have passed for the one-shot so far.
    EXPECT_EQ(calls, (std::vector<std::string>{"every", "every"}));
    frame(16);  // 32 ms > 30 ms: the one-shot fires now, and only now
    frame(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"every", "every", "every", "once", "every"}));
    // The same key replaces the old callback, so "tick" does not run twice per frame.
    node->schedule([&](float) { calls.push_back("replaced"); }, "tick");
    frame(16);
    EXPECT_EQ(calls.back(), "replaced");
    node->unschedule("tick");
    EXPECT_FALSE(node->isScheduled("tick"));
    size_t count = calls.size();
    frame(16);
    EXPECT_EQ(calls.size(), count);
}

TEST_F(NodeTimeTest, ChildrenEnterAndExitWithTheirParent) {
    LoggingNode* parent = LoggingNode::create(&log, "p");
    // The parent is not running yet, so the child's enter line is written only when the parent
    // joins the scene.
    parent->addChild(LoggingNode::create(&log, "c"));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    // Allows isRunning() to be read after the removal without depending on who else holds the
    // parent.
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    parent->release();
    frame();  // the pool lets go of the last reference
    // The parent comes before its child at each stage: entering, leaving and deletion.
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.enter", "c.enter", "p.exit", "c.exit", "p.deleted", "c.deleted"}));
}

}  // namespace
}  // namespace vh
