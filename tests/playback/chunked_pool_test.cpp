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

// A run's objects lie one after another in chunks of the run's own: neither the ordinary chunk
// with a hole nor its unused end takes them, the ordinary objects made meanwhile lie elsewhere,
// and the run answers for its own objects only.
TEST(ChunkedPool, ARunTakesChunksOfItsOwnInAddressOrder)
{
    ChunkedPool pool(objectSize);
    const std::size_t capacity = pool.chunkCapacity();
    // An ordinary chunk with a hole in it.
    std::vector<void*> ordinary = take(pool, 4);
    pool.free(ordinary[1]);
    ChunkedPool::Run run;
    EXPECT_TRUE(run.empty());
    std::vector<void*> inRun;
    for (std::size_t i = 0; i < 2 * capacity + 3; ++i) {
        inRun.push_back(pool.mallocInRun(run));
        std::memset(inRun.back(), int(i), objectSize);
        // Ordinary objects made meanwhile fill the ordinary chunk's hole and its unused end.
        if (i % 100 == 0)
            ordinary.push_back(pool.malloc());
    }
    EXPECT_FALSE(run.empty());
    std::size_t ascending = 0;
    for (std::size_t i = 0; i < inRun.size(); ++i) {
        EXPECT_TRUE(pool.is_from(inRun[i]));
        EXPECT_TRUE(run.holds(inRun[i]));
        EXPECT_NE(addressOf(inRun[i]) / ChunkedPool::chunkBytes,
                  addressOf(ordinary[0]) / ChunkedPool::chunkBytes);
        if (i > 0 && addressOf(inRun[i]) == addressOf(inRun[i - 1]) + objectSize)
            ++ascending;
    }
    // Only the steps into the run's next chunk leave the order.
    EXPECT_EQ(ascending, inRun.size() - 1 - 2);
    for (void* object : ordinary)
        EXPECT_FALSE(run.holds(object));
    int local = 0;
    EXPECT_FALSE(run.holds(&local));
    EXPECT_FALSE(run.holds(nullptr));
    for (void* object : inRun)
        pool.free(object);
    pool.endRun(run);
    for (std::size_t i = 0; i < ordinary.size(); ++i)
        if (i != 1)
            pool.free(ordinary[i]);
}

// An object of a run goes back without a write into it; a run chunk whose objects are all gone
// goes back to the pool at once, the run's current one is filled again from its front, and the
// chunks left with objects when the run ends go back with their last object.
TEST(ChunkedPool, ARunsChunksGoBackWithTheirLastObject)
{
    ChunkedPool pool(objectSize);
    const std::size_t capacity = pool.chunkCapacity();
    ChunkedPool::Run run;
    std::vector<void*> first;
    for (std::size_t i = 0; i < capacity; ++i)
        first.push_back(pool.mallocInRun(run));
    void* second = pool.mallocInRun(run);
    std::memset(first[5], 0x5A, objectSize);
    pool.free(first[5]);
    const auto* bytes = static_cast<const unsigned char*>(first[5]);
    EXPECT_TRUE(std::all_of(bytes, bytes + objectSize, [](unsigned char b) { return b == 0x5A; }));
    // The first chunk emptied: back to the pool, where an ordinary object takes its front.
    for (std::size_t i = 0; i < capacity; ++i)
        if (i != 5)
            pool.free(first[i]);
    EXPECT_FALSE(run.holds(first[0]));
    EXPECT_TRUE(run.holds(second));
    void* ordinary = pool.malloc();
    EXPECT_EQ(ordinary, first[0]);
    // The run's current chunk emptied: the run goes on from its front.
    pool.free(second);
    EXPECT_EQ(pool.mallocInRun(run), second);
    void* survivor = pool.mallocInRun(run);
    pool.free(second);
    // Ended with an object left: its chunk stays until that object goes, then serves again.
    pool.endRun(run);
    EXPECT_TRUE(run.empty());
    EXPECT_FALSE(run.holds(survivor));
    pool.free(survivor);
    std::vector<void*> again = take(pool, capacity);
    EXPECT_TRUE(std::find(again.begin(), again.end(), second) != again.end());
    for (void* object : again)
        pool.free(object);
    pool.free(ordinary);
}

} // namespace
