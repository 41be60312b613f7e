// Id allocation of the typed arrays: order, re-use threshold, reservation and limits.
#include "archive/id_allocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint32_t> allocateAll(IdAllocator& allocator, int attempts)
{
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < attempts; ++i) {
        std::uint32_t id = 0;
        if (!allocator.allocate(id))
            break;
        ids.push_back(id);
    }
    return ids;
}

TEST(IdAllocatorTest, CapacityTenHandsOutZeroToNineThenReusesOldestFirst)
{
    IdAllocator allocator;
    allocator.setCapacity(10);
    EXPECT_EQ(allocateAll(allocator, 20),
              (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    allocator.release(3);
    allocator.release(5);
    EXPECT_EQ(allocateAll(allocator, 5), (std::vector<std::uint32_t>{3, 5}));
}

TEST(IdAllocatorTest, FreedIdsGoFirstOnlyWhileMoreThanAHundredWait)
{
    IdAllocator allocator;
    allocator.setCapacity(1000);
    allocateAll(allocator, 200);
    for (std::uint32_t id = 0; id < 101; ++id)
        allocator.release(id);
    std::uint32_t id = 0;
    ASSERT_TRUE(allocator.allocate(id));
    EXPECT_EQ(id, 0u) << "101 waiting: the oldest freed id";
    ASSERT_TRUE(allocator.allocate(id));
    EXPECT_EQ(id, 200u) << "100 waiting: a fresh id";
}

TEST(IdAllocatorTest, ReservingAheadFreesTheSkippedIds)
{
    IdAllocator allocator;
    ASSERT_TRUE(allocator.reserve(7));
    EXPECT_EQ(allocator.next, 8u);
    EXPECT_EQ(std::vector<std::uint32_t>(allocator.freeIds.begin(), allocator.freeIds.end()),
              (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(allocator.reserve(4));
    EXPECT_FALSE(allocator.reserve(4)) << "an id in use cannot be reserved twice";
    EXPECT_FALSE(allocator.reserve(7));
}

TEST(IdAllocatorTest, RefusesIdsAboveTheLimitAndNeverHandsOutTheInvalidId)
{
    IdAllocator limited;
    limited.setCapacity(10);
    EXPECT_FALSE(limited.reserve(10));
    EXPECT_TRUE(limited.reserve(9));

    IdAllocator unlimited;
    unlimited.setCapacity(0);
    EXPECT_EQ(unlimited.maxId, 0xFFFFFFFFu);
    EXPECT_FALSE(unlimited.reserve(0xFFFFFFFFu));
    unlimited.next = 0xFFFFFFFEu;
    std::uint32_t id = 0;
    EXPECT_TRUE(unlimited.allocate(id));
    EXPECT_EQ(id, 0xFFFFFFFEu);
    EXPECT_FALSE(unlimited.allocate(id));
}

} // namespace
