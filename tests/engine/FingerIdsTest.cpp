#include <gtest/gtest.h>

#include "vh/platform/FingerIds.h"

namespace vh {
namespace {

TEST(FingerIdsTest, FingersTakeTheLowestFreeIdFromOneAndGiveItBackWhenTheyLift) {
    // One finger event a row: (device, finger) pressed, found or lifted, and the id it must give.
    enum class Act { PRESS, FIND, LIFT };
    const struct {
        Act act;
        int64_t device;
        int64_t finger;
        int id;
    } steps[] = {
        {Act::PRESS, 7, 900, 1}, {Act::PRESS, 7, 41, 2},
        {Act::PRESS, 8, 900, 3},                          // same finger id, other device
        {Act::FIND, 7, 41, 2},   {Act::PRESS, 7, 41, 2},  // pressed again without a lift: the same id
        {Act::LIFT, 7, 900, 1},  {Act::FIND, 7, 900, -1},
        {Act::LIFT, 7, 900, -1}, {Act::PRESS, 9, 5, 1},  // the freed id comes back first
        {Act::FIND, 1, 1, -1},
    };
    FingerIds ids;
    int row = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(row++);
        const int id = s.act == Act::PRESS  ? ids.press(s.device, s.finger)
                       : s.act == Act::FIND ? ids.find(s.device, s.finger)
                                            : ids.lift(s.device, s.finger);
        EXPECT_EQ(id, s.id);
    }
}

TEST(FingerIdsTest, APressBeyondTheLastIdIsRefusedUntilAFingerLifts) {
    FingerIds ids;
    for (int finger = 1; finger <= FingerIds::MAX_FINGERS; ++finger) {
        ASSERT_EQ(ids.press(1, 100 + finger), finger);
    }
    EXPECT_EQ(ids.press(1, 500), -1);
    EXPECT_EQ(ids.find(1, 500), -1);
    EXPECT_EQ(ids.lift(1, 500), -1);
    EXPECT_EQ(ids.lift(1, 104), 4);
    EXPECT_EQ(ids.press(1, 500), 4);
    ids.clear();
    EXPECT_EQ(ids.find(1, 500), -1);
    EXPECT_EQ(ids.press(1, 500), 1);
}

}  // namespace
}  // namespace vh
