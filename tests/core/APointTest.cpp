/*
 * Checks that a point keeps the coordinates it was created with, takes new ones separately, and
 * belongs to the autorelease pool.
 */
#include <gtest/gtest.h>

#include "core/APoint.h"
#include "vh/base/AutoreleasePool.h"

namespace {

TEST(APointTest, HoldsAndChangesItsCoordinates) {
    APoint* point = APoint::create(3, 4);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getXY(), vh::Vec2(3, 4));
    point->setX(-1);
    point->setY(7.5f);
    EXPECT_FLOAT_EQ(point->getX(), -1);
    EXPECT_FLOAT_EQ(point->getY(), 7.5f);
    // Clearing the pool releases the point, so it is not used after that.
    EXPECT_TRUE(vh::AutoreleasePool::getInstance()->contains(point));
    vh::AutoreleasePool::getInstance()->clear();
}

}  // namespace
