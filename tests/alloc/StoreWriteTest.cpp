#include <gtest/gtest.h>

#include "alloc/AllocationCounter.h"
#include "support/HeadlessFixture.h"
#include "vh/platform/UserDefault.h"

namespace {

class StoreWriteTest : public HeadlessFixture {};

// The gold of a kill is written to the store while the battle runs: once a kind of write has run,
// doing it again takes nothing from the allocator (SQLite works in recycled blocks).
TEST_F(StoreWriteTest, WritingAKeyAgainAllocatesNothing) {
    vh::UserDefault* store = vh::UserDefault::getInstance();
    ASSERT_EQ(store->addToIntegerForKey("gold", 5), 5);
    store->setIntegerForKey("stage", 1);
    const long before = AllocationCounter::count();
    for (int i = 0; i < 50; ++i) {
        store->addToIntegerForKey("gold", 5);
        store->setIntegerForKey("stage", i);
    }
    EXPECT_EQ(AllocationCounter::count() - before, 0);
    EXPECT_EQ(store->getIntegerForKey("gold", 0), 255);
    EXPECT_EQ(store->getIntegerForKey("stage", 0), 49);
}

}  // namespace
