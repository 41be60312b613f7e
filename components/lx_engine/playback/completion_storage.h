// CompletionStorage: where a playback's mask completion makes its fixed-level elements (the
// default level on every channel of the masked fixture elements that the look leaves): a run of
// chunks of the 8-bit and of the 16-bit completion level element's pool, kept by the playback. A
// scene's completion then lies in one stretch in channel order, made by a step of the run, and its
// removal gives each element back without reading it: what lies here is a completion level element,
// whose destructor does nothing. Every other end of such an element (a delete) reaches the run's
// chunk through its pool as well.
//
// Engine thread only, like the pools.
#pragma once

#include "components/lx_engine/playback/chunked_pool.h"

class PlayEl;

class CompletionStorage
{
public:
    CompletionStorage();
    // Ends the runs: their chunks go back to the pools as their last elements go.
    ~CompletionStorage();
    CompletionStorage(const CompletionStorage&) = delete;
    CompletionStorage& operator=(const CompletionStorage&) = delete;

    // Storage for a level element of the 8-bit or the 16-bit class; null when the system has no
    // memory left.
    void* allocateNarrow() { return m_narrowPool.mallocInRun(m_narrow); }
    void* allocateWide() { return m_widePool.mallocInRun(m_wide); }
    // Whether the element lies here.
    bool holds(const PlayEl* element) const
    {
        return m_narrow.holds(element) || m_wide.holds(element);
    }
    // Gives the element's storage back where it lies here, without its destructor, and answers
    // true; false (nothing done) for an element elsewhere. Only completion level elements are
    // made here, and nothing is renewed in their storage: their destructors do nothing. Inline: a
    // removal asks it for every element of the playback, and mostly the playback has no completion.
    bool dropIfHeld(PlayEl* element) const
    {
        if (m_narrow.holds(element)) {
            m_narrowPool.freeInRun(element);
            return true;
        }
        if (m_wide.holds(element)) {
            m_widePool.freeInRun(element);
            return true;
        }
        return false;
    }

private:
    // The pools of the 8-bit and the 16-bit completion level element.
    ChunkedPool& m_narrowPool;
    ChunkedPool& m_widePool;
    ChunkedPool::Run m_narrow;
    ChunkedPool::Run m_wide;
};
