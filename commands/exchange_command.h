// The base of the commands that keep the values their next execution writes: redo and undo are
// one exchange of the stored and the current values (the subclass's exchange writes the values
// and leaves in them what they replaced). The replaced values become the stored ones only once
// the step has committed. A failed step leaves the project as it was while the undo stack moves
// on: the project then already holds what the next step would write, and that step is skipped.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include <utility>

template <class Values> class ExchangeCommand : public ArchiveCommand
{
protected:
    explicit ExchangeCommand(const QString& text, QUndoCommand* parent = nullptr)
        : ArchiveCommand(text, parent)
    {
    }

    // What the next execution writes.
    const Values& pending() const { return m_pending; }
    Values& pending() { return m_pending; }
    // After a failed step the values no longer match the project; such a command must not
    // absorb a newer edit.
    bool skipsNext() const { return m_skipNext; }

    // Inside the transaction: writes the values, leaving in them what they replaced.
    virtual void exchange(Values& values) = 0;

    void doRedo() override { run(); }
    void doUndo() override { run(); }
    void afterCommit() override
    {
        m_committed = true;
        if (!m_skipNext)
            m_pending = std::move(m_exchanged);
        m_exchanged = Values();
        m_skipNext = false;
    }
    // A failure reported after the commit leaves the committed step standing.
    void onFailure() override
    {
        m_exchanged = Values();
        if (!m_committed)
            m_skipNext = !m_skipNext;
    }
    void afterExecute() override { m_committed = false; }

private:
    void run()
    {
        if (m_skipNext)
            return;
        m_exchanged = m_pending;
        exchange(m_exchanged);
    }

    Values m_pending;
    Values m_exchanged;
    bool m_skipNext = false;
    bool m_committed = false;
};
