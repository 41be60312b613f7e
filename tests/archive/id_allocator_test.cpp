// Id allocation of the typed arrays: order, re-use threshold, reservation and limits.
#include "archive/id_allocator.h"
#include "archive/object_array.h"
#include "support/address_space_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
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
    EXPECT_EQ(allocator.freeIds(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6}));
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

// The allocator as a plain list of freed ids, searched from the front.
struct ListAllocator
{
    bool allocate(std::uint32_t& id)
    {
        if (freeIds.size() > 100 || (next > maxId && !freeIds.empty())) {
            id = freeIds.front();
            freeIds.pop_front();
            return true;
        }
        if (next > maxId)
            return false;
        id = next++;
        return true;
    }
    bool reserve(std::uint32_t id)
    {
        if (id > maxId)
            return false;
        if (id < next) {
            const auto found = std::find(freeIds.begin(), freeIds.end(), id);
            if (found == freeIds.end())
                return false;
            freeIds.erase(found);
            return true;
        }
        for (std::uint32_t skipped = next; skipped < id; ++skipped)
            freeIds.push_back(skipped);
        next = id + 1u;
        return true;
    }
    void release(std::uint32_t id) { freeIds.push_back(id); }

    std::uint32_t next = 0;
    std::uint32_t maxId = 0;
    std::list<std::uint32_t> freeIds;
};

// Runs of freed ids hand out, find and refuse exactly what the plain list does, over random
// allocations, reservations (ahead of `next` and of freed ids) and releases.
TEST(IdAllocatorTest, FreedRunsBehaveAsTheFreeList)
{
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        IdAllocator runs;
        runs.setCapacity(600);
        ListAllocator list;
        list.maxId = 599;
        std::vector<std::uint32_t> taken;
        for (int step = 0; step < 2000; ++step) {
            const unsigned what = random() % 4;
            if (what == 0) {
                std::uint32_t a = 0, b = 0;
                const bool took = runs.allocate(a);
                ASSERT_EQ(took, list.allocate(b)) << round << "/" << step;
                if (took) {
                    ASSERT_EQ(a, b) << round << "/" << step;
                    taken.push_back(a);
                }
            } else if (what == 1 || taken.empty()) {
                const std::uint32_t id = random() % 640;
                ASSERT_EQ(runs.reserve(id), list.reserve(id)) << round << "/" << step << ": " << id;
            } else {
                const std::size_t at = random() % taken.size();
                runs.release(taken[at]);
                list.release(taken[at]);
                taken.erase(taken.begin() + std::ptrdiff_t(at));
            }
            ASSERT_EQ(runs.next, list.next);
            ASSERT_EQ(runs.freeCount(), list.freeIds.size());
        }
        EXPECT_EQ(runs.freeIds(),
                  std::vector<std::uint32_t>(list.freeIds.begin(), list.freeIds.end()));
    }
}

// An array without an id limit: reserving the last id that is ever handed out frees the four
// billion ids below it as one run, with no allocation to speak of.
TEST(IdAllocatorTest, ReservingNearTwoToTheThirtyTwoStaysSmall)
{
    IdAllocator allocator;
    allocator.setCapacity(0);
    {
        const TestSupport::AddressSpaceLimit limit(rlim_t(16) << 20);
        ASSERT_TRUE(allocator.reserve(0xFFFFFFFEu));
        EXPECT_EQ(allocator.freeCount(), 0xFFFFFFFEu);
        EXPECT_TRUE(allocator.isFree(0x80000000u));
        EXPECT_TRUE(allocator.reserve(0x80000000u)) << "a freed id inside the run";
        EXPECT_FALSE(allocator.reserve(0x80000000u));
    }
    EXPECT_EQ(allocator.next, 0xFFFFFFFFu);
    EXPECT_FALSE(allocator.isFree(0xFFFFFFFEu));
    EXPECT_TRUE(allocator.isFree(0x7FFFFFFFu));
    EXPECT_TRUE(allocator.isFree(0x80000001u));
    EXPECT_EQ(allocator.freeCount(), 0xFFFFFFFDu);
    EXPECT_EQ(allocator.freeIds(3), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_FALSE(allocator.reserve(0xFFFFFFFFu)) << "the invalid id is never handed out";
    // More than 100 freed ids wait: the oldest come back first, across the split.
    std::uint32_t id = 99;
    ASSERT_TRUE(allocator.allocate(id));
    EXPECT_EQ(id, 0u);
    ASSERT_TRUE(allocator.allocate(id));
    EXPECT_EQ(id, 1u);

    // The same through an array of capacity 0 claiming a given id.
    Archive::ObjectArray array(3, 0);
    const TestSupport::AddressSpaceLimit limit(rlim_t(16) << 20);
    Archive::ObjectId given = 0xFFFFFFF0u;
    EXPECT_TRUE(array.allocateId(given));
    EXPECT_EQ(array.allocator.freeCount(), 0xFFFFFFF0u);
    Archive::ObjectId fresh = Archive::INVALID_OBJECT;
    EXPECT_TRUE(array.allocateId(fresh));
    EXPECT_EQ(fresh, 0u);
}

} // namespace
