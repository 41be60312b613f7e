// The stored values of a command that exchanges them with the project: its next execution writes
// them and keeps what it overwrote for the execution after. The overwritten values replace the
// stored ones only once the step has committed. A failed step leaves the project as it was while
// the undo stack moves on: the project then already holds what the next step would write, and
// that step is skipped.
//
// Use: in doRedo/doUndo `if (auto* values = m_values.begin()) write *values in place`, and
// forward afterCommit, onFailure and afterExecute.
#pragma once

#include <utility>

template <class Values> class ExchangedValues
{
public:
    ExchangedValues() = default;
    explicit ExchangedValues(Values values) : m_pending(std::move(values)) {}

    // What the next execution writes.
    const Values& pending() const { return m_pending; }
    Values& pending() { return m_pending; }

    // Inside the step: a copy of the stored values to exchange in place, or null for a skipped
    // step.
    Values* begin()
    {
        if (m_skipNext)
            return nullptr;
        m_exchanged = m_pending;
        return &m_exchanged;
    }

    void committed()
    {
        m_committed = true;
        if (!m_skipNext)
            m_pending = std::move(m_exchanged);
        m_exchanged = Values();
        m_skipNext = false;
    }

    // A failure reported after the commit leaves the committed step standing.
    void failed()
    {
        m_exchanged = Values();
        if (!m_committed)
            m_skipNext = !m_skipNext;
    }

    void finished() { m_committed = false; }

    // After a failed step the values no longer match the project; such a command must not
    // absorb a newer edit.
    bool skipsNext() const { return m_skipNext; }

private:
    Values m_pending;
    Values m_exchanged;
    bool m_skipNext = false;
    bool m_committed = false;
};
