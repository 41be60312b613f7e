// The stored state of a command whose redo and undo are one exchange of stored and current
// values. A step exchanges a working copy; the copy replaces the stored values only once the
// step has committed, so a rolled-back step loses nothing. A failed step leaves the project as
// it was while the undo stack moves on: the project then already holds what the next step
// would write, and that step is skipped. A failure reported after the commit (by the
// after-commit hook) leaves the committed step standing.
//
// Use from a command's hooks: doRedo/doUndo exchange `*begin()` (null: skip the step),
// afterCommit calls commit(), onFailure fail(), afterExecute finish().
#pragma once

#include "commands/same_keys.h"

#include <utility>

template <class T> class PendingExchange
{
public:
    PendingExchange() = default;
    explicit PendingExchange(T values) : m_values(std::move(values)) {}

    // What the next step exchanges; changed only by construction, merging and commit().
    const T& values() const { return m_values; }
    T& values() { return m_values; }

    // The working copy for the step, or null when the step is skipped.
    T* begin()
    {
        if (m_skipNext)
            return nullptr;
        m_working = m_values;
        return &m_working;
    }
    void commit()
    {
        m_committed = true;
        if (!m_skipNext)
            std::swap(m_values, m_working);
        m_skipNext = false;
    }
    void fail()
    {
        if (!m_committed)
            m_skipNext = !m_skipNext;
    }
    // The working copy is kept: the next step's copy reuses its storage.
    void finish() { m_committed = false; }
    // A failed step left the stored values out of step with the project; merging would lose
    // the newer edit.
    bool skipsNext() const { return m_skipNext; }

private:
    T m_values{};
    T m_working{};
    bool m_skipNext = false;
    bool m_committed = false;
};
