/*
 * Checks the block sizes, reuse and resizing of StoreAllocator. Requests are rounded up to a size
 * class, a released block goes back to its class, and the next request of that class gets it. What
 * allocate or resize returns is given back through release, and after a resize only the returned
 * pointer counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "vh/platform/StoreAllocator.h"

namespace vh {
namespace {

TEST(StoreAllocatorTest, BlocksHaveRoomForTheRequestRoundedUpToTheirClassAndStayAligned) {
    // Values on both sides of a class limit: 16 stays 16 and 17 takes 32. A request for 0 bytes
    // still gets a real block of 16.
    const struct {
        size_t bytes;
        size_t usable;
    } cases[] = {
        {0, 16},
        {1, 16},
        {16, 16},
        {17, 32},
        {1000, 1024},
        {4096, 4096},
        {4097, 8192},
        {StoreAllocator::MAX_CLASS_BYTES, StoreAllocator::MAX_CLASS_BYTES},
        // Above the largest class a block is exactly as asked.
        {StoreAllocator::MAX_CLASS_BYTES + 1, StoreAllocator::MAX_CLASS_BYTES + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(StoreAllocator::roundUp(c.bytes), c.usable);
        void* block = StoreAllocator::allocate(c.bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(StoreAllocator::sizeOf(block), c.usable);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        std::memset(block, 0xA5, c.usable);  // all of it is usable
        StoreAllocator::release(block);
    }
}

TEST(StoreAllocatorTest, AReleasedBlockIsHandedOutAgainForItsClass) {
    void* first = StoreAllocator::allocate(100);
    StoreAllocator::release(first);
    // Both 100 and 120 round up to 128, so the block just released fits.
    void* again = StoreAllocator::allocate(120);  // same 128-byte class
    EXPECT_EQ(again, first);
    void* other = StoreAllocator::allocate(100);  // the class's list is empty now
    EXPECT_NE(other, again);
    StoreAllocator::release(again);
    StoreAllocator::release(other);
}

TEST(StoreAllocatorTest, ResizingKeepsTheContentsAndTheBlockWhileItHasRoom) {
    auto* block = static_cast<char*>(StoreAllocator::allocate(20));
    // The 20 bytes include the closing zero, which the string comparison further down relies on.
    std::memcpy(block, "0123456789abcdefghi", 20);
    EXPECT_EQ(StoreAllocator::resize(block, 32), block);
    // Shrinking does not move the block or cut its contents: all 19 characters are still expected
    // after the next resize.
    EXPECT_EQ(StoreAllocator::resize(block, 8), block);
    // 5000 bytes exceed the 32 of this block, so the contents have to move.
    auto* grown = static_cast<char*>(StoreAllocator::resize(block, 5000));
    ASSERT_NE(grown, nullptr);
    EXPECT_GE(StoreAllocator::sizeOf(grown), 5000u);
    EXPECT_STREQ(grown, "0123456789abcdefghi");
    // Resizing null acts as a plain allocation, 10 bytes rounding up to 16; releasing null must do
    // nothing.
    auto* fresh = static_cast<char*>(StoreAllocator::resize(nullptr, 10));
    EXPECT_EQ(StoreAllocator::sizeOf(fresh), 16u);
    StoreAllocator::release(grown);
    StoreAllocator::release(fresh);
    StoreAllocator::release(nullptr);
}

}  // namespace
}  // namespace vh
