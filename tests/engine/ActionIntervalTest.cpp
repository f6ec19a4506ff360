/*
 * Runs one shared check over a table of interval actions, each lasting one second. A case prepares
 * a node, makes the action and reads a single number from the node, which is compared at half
 * time, at the end and once more a second later. The eased cases wrap a MoveTo, so they show the
 * curve as a position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ActionTest.h"
#include "vh/action/ActionInterval.h"
#include "vh/action/EaseIn.h"
#include "vh/action/EaseOut.h"
#include "vh/action/FadeIn.h"
#include "vh/action/FadeOut.h"
#include "vh/action/FadeTo.h"
#include "vh/action/MoveBy.h"
#include "vh/action/MoveTo.h"
#include "vh/action/RotateBy.h"
#include "vh/action/RotateTo.h"
#include "vh/action/ScaleBy.h"
#include "vh/action/ScaleTo.h"
#include "vh/action/TintTo.h"

namespace vh {
namespace {

// One interval action of 1 s: how the node starts, and what it reads at half time and at the end.
struct IntervalCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Runs before the action starts, because relative actions and blends begin from the node's
    // state at that time.
    std::function<void(Node*)> prepare;
    std::function<ActionInterval*()> make;
    // Boils the node's state down to one float; a case with two axes has to pack both into it.
    std::function<float(Node*)> read;
    float atHalf;
    float atEnd;
};

class ActionIntervalTest : public test::ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ActionIntervalTest, IsHalfwayAtHalfTimeAndExactlyAtItsEndAfterItsDuration) {
    const IntervalCase& c = GetParam();
    Node* node = addNode();
    c.prepare(node);
    start(node, c.make());
    frame(250);
    frame(250);
    // The tolerance is wider than at the end because 70.71 is a rounded root. Opacity is a whole
    // number, so half of 255 reads as 128.
    EXPECT_NEAR(c.read(node), c.atHalf, 0.01f);
    frame(250);
    frame(250);
    EXPECT_NEAR(c.read(node), c.atEnd, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // A finished action has left the node, so more time must not carry the value past its end.
    frame(1000);
    EXPECT_NEAR(c.read(node), c.atEnd, 1e-4f);
}

void none(Node*) {}

// MoveBy from 10 by -50 ends at -40 and passes -15. ScaleTo reads x * 10 + y: half way from 5 to
// (1, 3) is (3, 4), giving 34, and the end gives 13. RotateTo goes from 350 up through 360, and
// the fmod folds the angle so that 360 reads as 0 and 370 as 10. With rate 2, EaseIn turns half
// time into 0.5 squared, or 25 of 100, and EaseOut into the square root of 0.5, or 70.71.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionIntervalTest,
    ::testing::Values(
        IntervalCase{"MoveTo", [](Node* n) { n->setPosition(100, 40); },
                     [] { return MoveTo::create(1, Vec2(300, 40)); },
                     [](Node* n) { return n->getPositionX(); }, 200, 300},
        IntervalCase{"MoveBy", [](Node* n) { n->setPosition(10, 10); },
                     [] { return MoveBy::create(1, Vec2(0, -50)); },
                     [](Node* n) { return n->getPositionY(); }, -15, -40},
        IntervalCase{"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 360); },
                     [](Node* n) { return n->getRotation(); }, 210, 390},
        // 350 to 10 turns the short way, through 360.
        IntervalCase{"RotateToShortWay", [](Node* n) { n->setRotation(350); },
                     [] { return RotateTo::create(1, 10); },
                     [](Node* n) { return std::fmod(n->getRotation() + 360.0f, 360.0f); }, 0, 10},
        IntervalCase{"ScaleTo", [](Node* n) { n->setScale(5); }, [] { return ScaleTo::create(1, 1, 3); },
                     [](Node* n) { return n->getScaleX() * 10 + n->getScaleY(); }, 34, 13},
        IntervalCase{"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 1.5f); },
                     [](Node* n) { return n->getScaleY(); }, 2.5f, 3},
        IntervalCase{"FadeTo", [](Node* n) { n->setOpacity(55); }, [] { return FadeTo::create(1, 155); },
                     [](Node* n) { return float(n->getOpacity()); }, 105, 155},
        IntervalCase{"FadeOut", none, [] { return FadeOut::create(1); },
                     [](Node* n) { return float(n->getOpacity()); }, 128, 0},
        IntervalCase{"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
                     [](Node* n) { return float(n->getOpacity()); }, 128, 255},
        IntervalCase{"TintTo", [](Node* n) { n->setColor(Color3B(0, 200, 100)); },
                     [] { return TintTo::create(1, 200, 0, 100); },
                     [](Node* n) { return float(n->getColor().r); }, 100, 200},
        IntervalCase{"EaseInSquares", none, [] { return EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2); },
                     [](Node* n) { return n->getPositionX(); }, 25, 100},
        IntervalCase{"EaseOutRoots", none, [] { return EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 2); },
                     [](Node* n) { return n->getPositionX(); }, 70.71f, 100}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
