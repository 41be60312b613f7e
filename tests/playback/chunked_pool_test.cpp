#include "components/lx_engine/playback/chunked_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t objectSize = 64;

std::uintptr_t addressOf(const void* object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

std::vector<void*> take(ChunkedPool& pool, std::size_t count)
{
    std::vector<void*> objects;
    for (std::size_t i = 0; i < count; ++i) {
        objects.push_back(pool.malloc());
        // Every object is writable whole.
        std::memset(objects.back(), int(i), objectSize);
    }
    return objects;
}

// Objects made one after another lie one after another within each chunk, on cache lines of
// their own, and in the pool's storage.
TEST(ChunkedPool, HandsOutObjectsInAddressOrderWithinAChunk)
{
    ChunkedPool pool(objectSize);
    const std::size_t count = 3 * pool.chunkCapacity() + 5;
    const std::vector<void*> objects = take(pool, count);
    std::size_t ascending = 0;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(pool.is_from(objects[i]));
        EXPECT_EQ(addressOf(objects[i]) % 64, 0u);
        if (i > 0 && addressOf(objects[i]) == addressOf(objects[i - 1]) + objectSize)
            ++ascending;
    }
    // Only the steps into the next chunk leave the order.
    EXPECT_EQ(ascending, count - 1 - 3);
    int local = 0;
    EXPECT_FALSE(pool.is_from(&local));
    for (void* object : objects)
        pool.free(object);
}

// The object given back last is handed out again first.
TEST(ChunkedPool, TheObjectMadeLastReturnsToTheUnusedEnd)
{
    ChunkedPool pool(objectSize);
    void* first = pool.malloc();
    void* second = pool.malloc();
    pool.free(second);
    EXPECT_EQ(pool.malloc(), second);
    pool.free(first);
    pool.free(second);
    // Empty, the chunk starts again from its front.
    EXPECT_EQ(pool.malloc(), first);
}

// A chunk whose objects have all gone is used again from its front, in order, before any new
// storage is taken: a look that replaces another lies in order again.
TEST(ChunkedPool, EmptiedChunksAreUsedAgainInOrder)
{
    ChunkedPool pool(objectSize);
    const std::size_t capacity = pool.chunkCapacity();
    std::vector<void*> older = take(pool, 2 * capacity);
    const std::vector<void*> current = take(pool, 1);
    // The objects freed in an order of their own (here from the back).
    for (auto it = older.rbegin(); it != older.rend(); ++it)
        pool.free(*it);
    // The current chunk is filled first, then an emptied one from its front.
    const std::vector<void*> rest = take(pool, capacity - 1);
    const std::vector<void*> again = take(pool, capacity);
    for (std::size_t i = 1; i < again.size(); ++i)
        EXPECT_EQ(addressOf(again[i]), addressOf(again[i - 1]) + objectSize);
    for (void* object : again)
        EXPECT_TRUE(std::find(older.begin(), older.end(), object) != older.end());
    for (void* object : again)
        pool.free(object);
    for (void* object : rest)
        pool.free(object);
    pool.free(current.front());
}

// Survivors scattered over many chunks hold no more than about twice the storage the live objects
// fill: once past that, the holes are filled before a new chunk is taken.
TEST(ChunkedPool, HolesAreFilledOnceTheChunksOutnumberTheLiveObjects)
{
    ChunkedPool pool(objectSize);
    const std::size_t capacity = pool.chunkCapacity();
    std::vector<void*> live;
    // Round after round, every object but one of each chunk goes and as many new ones come.
    std::vector<void*> objects = take(pool, 8 * capacity);
    for (int round = 0; round < 20; ++round) {
        std::vector<void*> kept;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (i % capacity == 0)
                kept.push_back(objects[i]);
            else
                pool.free(objects[i]);
        }
        live.insert(live.end(), kept.begin(), kept.end());
        objects = take(pool, 8 * capacity - kept.size());
    }
    // All the objects taken are distinct and in storage of the pool.
    std::vector<std::uintptr_t> addresses;
    for (void* object : live)
        addresses.push_back(addressOf(object));
    for (void* object : objects)
        addresses.push_back(addressOf(object));
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(std::adjacent_find(addresses.begin(), addresses.end()), addresses.end());
    // The storage spanned: at most about twice the live objects' chunks, and a slab to spare.
    const std::size_t chunks = [&] {
        std::vector<std::uintptr_t> ids;
        for (const std::uintptr_t address : addresses)
            ids.push_back(address / ChunkedPool::chunkBytes);
        std::sort(ids.begin(), ids.end());
        return std::size_t(std::unique(ids.begin(), ids.end()) - ids.begin());
    }();
    const std::size_t liveChunks = (addresses.size() + capacity - 1) / capacity;
    EXPECT_LE(chunks, 2 * liveChunks + 4 + ChunkedPool::slabBytes / ChunkedPool::chunkBytes);
    for (void* object : live)
        pool.free(object);
    for (void* object : objects)
        pool.free(object);
}

} // namespace
