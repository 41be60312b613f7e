// ChunkedPool: the storage of one play element class, in chunks of 64 KB that each hand out
// their objects one after another. A look's elements are made channel by channel, in the order
// in which every tick walks the channels; a chunk that hands out its objects in address order
// keeps them in that order in memory, so that the walk reads each playback's elements as one
// ascending stream the processor fetches ahead, instead of the scattered addresses a free list
// hands out after a few scene changes have freed and made elements all over its blocks.
//
// A chunk takes new objects from its unused end until it is full, then from the holes left by
// objects destroyed in it. A chunk whose objects are all destroyed starts again from its front;
// such chunks are used first. Chunks with holes are used again (instead of taking a new one)
// once the pool holds more than about twice the chunks its live objects fill, so that scattered
// survivors cannot hold memory without bound. Chunks lie in slabs of one huge page (asked for as
// such where the system has them, as the line-aligned blocks are), kept for the whole process.
//
// One thread at a time (the engine's), as the pools before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ChunkedPool
{
public:
    static constexpr std::size_t chunkBytes = std::size_t(64) << 10;
    static constexpr std::size_t slabBytes = std::size_t(2) << 20;
    // The chunk's bookkeeping takes its first cache line; objects follow on the next.
    static constexpr std::size_t headerBytes = 64;

    // objectSize: a multiple of 8 up to chunkBytes / 8.
    explicit ChunkedPool(std::size_t objectSize);
    // Gives the storage back to the system: the objects still in it go with it.
    ~ChunkedPool();
    ChunkedPool(const ChunkedPool&) = delete;
    ChunkedPool& operator=(const ChunkedPool&) = delete;

    // Storage for one object; null when the system has no memory left.
    void* malloc();
    // Gives back an object this pool handed out.
    void free(void* object);
    // Whether the address lies in this pool's storage.
    bool is_from(const void* object) const;

    // Objects per chunk.
    std::size_t chunkCapacity() const { return m_capacity; }

private:
    struct Chunk
    {
        Chunk* prev;
        Chunk* next;
        // Destroyed objects within the used part, linked through their first word.
        void* holes;
        std::uint32_t live;
        std::uint32_t used;
        // In the list of chunks with holes.
        bool listed;
    };
    static_assert(sizeof(Chunk) <= headerBytes);

    char* slot(Chunk* chunk, std::size_t index) const
    {
        return reinterpret_cast<char*>(chunk) + headerBytes + index * m_size;
    }
    static Chunk* chunkOf(void* object)
    {
        return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(object) &
                                        ~std::uintptr_t(chunkBytes - 1));
    }
    // The next chunk to hand out from, once the current one has no room.
    Chunk* nextChunk();
    Chunk* newChunk();
    void link(Chunk* chunk);
    void unlink(Chunk* chunk);
    static void reset(Chunk* chunk);

    const std::size_t m_size;
    const std::size_t m_capacity;
    Chunk* m_current = nullptr;
    // Chunks (other than the current one) with holes, doubly linked.
    Chunk* m_withHoles = nullptr;
    // Chunks with no live object, linked through next.
    Chunk* m_empty = nullptr;
    std::size_t m_chunks = 0;
    std::size_t m_live = 0;
    std::vector<char*> m_slabs;
    char* m_slabNext = nullptr;
    char* m_slabEnd = nullptr;
};
