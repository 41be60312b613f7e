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
// A run hands one owner chunks of its own (a scene's mask completion, made channel by channel):
// its objects lie one after another across its chunks, which take no other objects and fill no
// holes, and an object of a run goes back without a write into it (its chunk's count alone).
// A run chunk whose objects are all gone goes back to the pool at once, and the others once the
// owner ends the run and their last object goes.
//
// One thread at a time (the engine's), as the pools before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ChunkedPool
{
    struct Chunk;

public:
    // The chunks of one owner's run, kept by the owner; ended by endRun before it goes.
    class Run
    {
    public:
        Run() = default;
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        bool empty() const { return m_chunks.empty(); }
        // Whether the address lies in one of the run's chunks (no read of the object). Inline:
        // a removal asks it of every element of the run's owner.
        bool holds(const void* object) const
        {
            if (m_chunks.empty())
                return false;
            const std::uintptr_t chunk =
                reinterpret_cast<std::uintptr_t>(object) & ~std::uintptr_t(chunkBytes - 1);
            // A removal asks in the run's order: mostly the chunk of the last answer.
            if (chunk == m_lastFound)
                return true;
            std::size_t low = 0;
            std::size_t high = m_chunks.size();
            while (low < high) {
                const std::size_t middle = (low + high) / 2;
                const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(m_chunks[middle]);
                if (at == chunk) {
                    m_lastFound = chunk;
                    return true;
                }
                if (at < chunk)
                    low = middle + 1;
                else
                    high = middle;
            }
            return false;
        }

    private:
        friend class ChunkedPool;
        // In address order.
        std::vector<Chunk*> m_chunks;
        Chunk* m_current = nullptr;
        // The chunk holds found last (no chunk's address once the run's chunks changed).
        static constexpr std::uintptr_t noChunk = ~std::uintptr_t(0);
        mutable std::uintptr_t m_lastFound = noChunk;
    };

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
    // Gives back an object this pool handed out (in a run or not).
    void free(void* object);
    // Storage for one object of the run, after the run's last one where its chunk has room;
    // null when the system has no memory left. Inline: a mask completion makes one object on
    // nearly every channel of its space.
    void* mallocInRun(Run& run)
    {
        Chunk* chunk = run.m_current;
        if (chunk == nullptr || chunk->used == m_capacity)
            return mallocInNextRunChunk(run);
        ++chunk->live;
        ++m_live;
        return slot(chunk, chunk->used++);
    }
    // free for an object of a run (Run::holds answered true), inline: a removal gives back one
    // on nearly every channel of its space.
    void freeInRun(void* object)
    {
        Chunk* chunk = chunkOf(object);
        --m_live;
        if (--chunk->live == 0)
            endRunChunk(chunk);
    }
    // The owner lets go of the run: its chunks go back to the pool once their objects are gone.
    void endRun(Run& run);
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
        // A chunk of a run: its objects are not linked as holes. run: the run while its owner
        // keeps it, null once the run ended.
        bool inRun;
        Run* run;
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
    // A run's chunk whose objects are all gone, back to the pool.
    void endRunChunk(Chunk* chunk);
    // mallocInRun where the run's current chunk is full or there is none.
    void* mallocInNextRunChunk(Run& run);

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
