/*
 * Drives an aiming mark on its own, without a scene or renderer. A test gives the mark its field
 * and start point, feeds key states and stick vectors to steer together with a frame length in ms,
 * then reads the position back. Positions are compared with sums built from the mark's own speed
 * constants, so retuning a speed does not break them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/AimMark.h"

namespace {

const vh::Rect FIELD(160, 0, 864, 768);
const vh::Vec2 START(592, 384);
const vh::Vec2 ARCHER(40, 320);
const vh::Vec2 REST(0, 0);

TEST(AimMarkTest, KeysMoveTheMarkFasterOnceHeld) {
    AimMark aim;
    aim.setField(FIELD, START);
    aim.setKey(AimMark::Key::RIGHT, true);
    aim.steer(200, REST, REST, ARCHER);
    EXPECT_FLOAT_EQ(aim.getPosition().x, START.x + AimMark::KEY_SPEED * 0.2f);
    aim.steer(AimMark::FAST_AFTER_MS, REST, REST, ARCHER);  // held 600 ms by the end of this frame
    aim.steer(100, REST, REST, ARCHER);
    // The frame that crosses the threshold moves at the slow speed for its whole length: 0.2 s
    // plus 0.4 s at KEY_SPEED. The fast speed applies from the following frame, here 0.1 s.
    EXPECT_FLOAT_EQ(aim.getPosition().x,
                    START.x + AimMark::KEY_SPEED * 0.6f + AimMark::KEY_FAST_SPEED * 0.1f);
    EXPECT_TRUE(aim.isSteered());
    aim.setKey(AimMark::Key::RIGHT, false);
    aim.setKey(AimMark::Key::UP, true);
    aim.steer(100, REST, REST, ARCHER);
    EXPECT_FLOAT_EQ(aim.getPosition().y, START.y + AimMark::KEY_SPEED * 0.1f) << "a new press starts slow";
}

TEST(AimMarkTest, SticksMoveOrPointTheMarkAndItStaysOnTheField) {
    const struct {
        const char* what;
        vh::Vec2 left;
        vh::Vec2 right;
        int ms;
        vh::Vec2 expected;
    } cases[] = {
        {"a stick at rest moves nothing", {0.1f, -0.1f}, REST, 500, START},
        {"the left stick half over", {0.5f, 0}, REST, 100, START + vh::Vec2(AimMark::STICK_SPEED * 0.05f, 0)},
        {"the right stick points from the archer",
         REST,
         {0, 0.8f},
         16,
         ARCHER + vh::Vec2(0, AimMark::POINT_REACH)},
        {"far left stops at the wall", {-1, 0}, REST, 5000, vh::Vec2(FIELD.getMinX(), START.y)},
        {"far up stops at the top", {0, 1}, REST, 5000, vh::Vec2(START.x, FIELD.getMaxY())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AimMark aim;
        aim.setField(FIELD, START);
        aim.steer(c.ms, c.left, c.right, ARCHER);
        // The archer's x of 40 lies left of the field, which starts at 160, so the pointed mark is
        // expected at x 160.
        const vh::Vec2 expected(std::clamp(c.expected.x, FIELD.getMinX(), FIELD.getMaxX()),
                                std::clamp(c.expected.y, FIELD.getMinY(), FIELD.getMaxY()));
        EXPECT_NEAR(aim.getPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(aim.getPosition().y, expected.y, 0.01f);
    }
}

}  // namespace
