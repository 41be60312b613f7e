// The base of the commands whose redo and undo are one and the same exchange of stored and
// current values: a subclass stores, per object that changes, what the next step writes, and
// implements one exchange. The stored values change only once a step has committed, and the
// step after a failed one is skipped (see PendingExchange). Rebuild requests that an exchange
// adds are queued after its commit and dropped after every step.
#pragma once

#include "commands/pending_exchange.h"

#include "build/build_task.h"

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_widgets/archive_command.h"

template <class T> class ExchangeCommand : public ArchiveCommand
{
public:
    explicit ExchangeCommand(const QString& text, QUndoCommand* parent = nullptr)
        : ArchiveCommand(text, parent)
    {
    }

protected:
    // What the next step exchanges; construction and merging change it.
    const T& stored() const { return m_exchange.values(); }
    T& stored() { return m_exchange.values(); }
    // False after a failed step: merging a newer edit would lose it.
    bool canMerge() const { return !m_exchange.skipsNext(); }

    // One step inside the edit transaction: writes `values` into the project and leaves there
    // what it overwrote; rebuilds the step needs go into `rebuilds`.
    virtual void exchange(T& values, TimelineBuilder::OperationsMap& rebuilds) = 0;

    void doRedo() override { run(); }
    void doUndo() override { run(); }
    void afterCommit() override
    {
        m_exchange.commit();
        if (!m_rebuilds.empty())
            BuildTask::queueRebuilds(m_rebuilds);
        m_rebuilds.clear();
    }
    void onFailure() override { m_exchange.fail(); }
    void afterExecute() override
    {
        m_exchange.finish();
        m_rebuilds.clear();
    }

private:
    void run()
    {
        if (T* values = m_exchange.begin())
            exchange(*values, m_rebuilds);
    }

    PendingExchange<T> m_exchange;
    TimelineBuilder::OperationsMap m_rebuilds;
};
