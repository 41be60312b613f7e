#include "components/lx_engine/playback/chunked_pool.h"

#include "components/lx_engine/playback/line_aligned_blocks.h"

#include <algorithm>
#include <cassert>

static_assert(ChunkedPool::slabBytes == LineAlignedBlocks::hugePage &&
              ChunkedPool::slabBytes % ChunkedPool::chunkBytes == 0);

ChunkedPool::ChunkedPool(std::size_t objectSize)
    : m_size((objectSize + 7) / 8 * 8), m_capacity((chunkBytes - headerBytes) / m_size)
{
    assert(m_capacity >= 8);
}

void* ChunkedPool::malloc()
{
    Chunk* chunk = m_current;
    if (chunk == nullptr || (chunk->used == m_capacity && chunk->holes == nullptr)) {
        chunk = nextChunk();
        if (chunk == nullptr)
            return nullptr;
        m_current = chunk;
    }
    void* object;
    if (chunk->used < m_capacity) {
        object = slot(chunk, chunk->used++);
    } else {
        object = chunk->holes;
        chunk->holes = *static_cast<void**>(object);
    }
    ++chunk->live;
    ++m_live;
    return object;
}

void ChunkedPool::free(void* object)
{
    Chunk* chunk = chunkOf(object);
    --chunk->live;
    --m_live;
    if (chunk->inRun) {
        // Nothing is written into the object: its chunk's count alone goes down (freeInRun).
        if (chunk->live == 0)
            endRunChunk(chunk);
        return;
    }
    if (chunk->live == 0) {
        // Starts again from its front: as the current chunk at once, else once it is taken.
        if (chunk->listed)
            unlink(chunk);
        reset(chunk);
        if (chunk != m_current) {
            chunk->next = m_empty;
            m_empty = chunk;
        }
        return;
    }
    if (chunk == m_current && object == slot(chunk, chunk->used - 1)) {
        // The object made last goes back to the unused end.
        --chunk->used;
        return;
    }
    *static_cast<void**>(object) = chunk->holes;
    chunk->holes = object;
    if (chunk != m_current && !chunk->listed)
        link(chunk);
}

void* ChunkedPool::mallocInNextRunChunk(Run& run)
{
    // An emptied chunk or a new one: a chunk with holes holds other objects.
    Chunk* chunk = m_empty;
    if (chunk != nullptr) {
        m_empty = chunk->next;
    } else {
        chunk = newChunk();
        if (chunk == nullptr)
            return nullptr;
    }
    chunk->inRun = true;
    chunk->run = &run;
    chunk->prev = chunk->next = nullptr;
    const auto at = std::lower_bound(run.m_chunks.begin(), run.m_chunks.end(), chunk);
    run.m_chunks.insert(at, chunk);
    run.m_current = chunk;
    run.m_lastFound = Run::noChunk;
    ++chunk->live;
    ++m_live;
    return slot(chunk, chunk->used++);
}

void ChunkedPool::endRun(Run& run)
{
    std::vector<Chunk*> chunks;
    chunks.swap(run.m_chunks);
    run.m_current = nullptr;
    run.m_lastFound = Run::noChunk;
    for (Chunk* chunk : chunks) {
        chunk->run = nullptr;
        if (chunk->live == 0)
            endRunChunk(chunk);
    }
}

void ChunkedPool::endRunChunk(Chunk* chunk)
{
    if (Run* run = chunk->run) {
        if (chunk == run->m_current) {
            // The run goes on filling it from its front.
            chunk->used = 0;
            return;
        }
        const auto at = std::lower_bound(run->m_chunks.begin(), run->m_chunks.end(), chunk);
        run->m_chunks.erase(at);
        run->m_lastFound = Run::noChunk;
    }
    chunk->inRun = false;
    chunk->run = nullptr;
    reset(chunk);
    chunk->next = m_empty;
    m_empty = chunk;
}

bool ChunkedPool::is_from(const void* object) const
{
    const char* address = static_cast<const char*>(object);
    for (const char* slab : m_slabs)
        if (address >= slab && address < slab + slabBytes)
            return true;
    return false;
}

ChunkedPool::~ChunkedPool()
{
    for (char* slab : m_slabs)
        LineAlignedBlocks::free(slab);
}

ChunkedPool::Chunk* ChunkedPool::nextChunk()
{
    // The chunk left behind is full: it joins the chunks with holes once it has some.
    if (m_empty != nullptr) {
        Chunk* chunk = m_empty;
        m_empty = chunk->next;
        return chunk;
    }
    if (m_withHoles != nullptr && m_chunks >= 2 * (m_live / m_capacity) + 4) {
        Chunk* chunk = m_withHoles;
        unlink(chunk);
        return chunk;
    }
    return newChunk();
}

ChunkedPool::Chunk* ChunkedPool::newChunk()
{
    if (m_slabNext == m_slabEnd) {
        char* slab = LineAlignedBlocks::malloc(slabBytes);
        if (slab == nullptr)
            return nullptr;
        m_slabs.push_back(slab);
        m_slabNext = slab;
        m_slabEnd = slab + slabBytes;
    }
    Chunk* chunk = reinterpret_cast<Chunk*>(m_slabNext);
    m_slabNext += chunkBytes;
    ++m_chunks;
    reset(chunk);
    chunk->listed = false;
    chunk->inRun = false;
    chunk->run = nullptr;
    return chunk;
}

void ChunkedPool::link(Chunk* chunk)
{
    chunk->prev = nullptr;
    chunk->next = m_withHoles;
    if (m_withHoles != nullptr)
        m_withHoles->prev = chunk;
    m_withHoles = chunk;
    chunk->listed = true;
}

void ChunkedPool::unlink(Chunk* chunk)
{
    if (chunk->prev != nullptr)
        chunk->prev->next = chunk->next;
    else
        m_withHoles = chunk->next;
    if (chunk->next != nullptr)
        chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
    chunk->listed = false;
}

void ChunkedPool::reset(Chunk* chunk)
{
    chunk->holes = nullptr;
    chunk->live = 0;
    chunk->used = 0;
}
