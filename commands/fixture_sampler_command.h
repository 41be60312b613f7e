// The base of the fixture sampler commands that exchange their values with the sampler: redo
// and undo are separate steps (the first edit of a sampler copies its defaults, and undoing it
// clears the sampler's flag again), both on a working copy that replaces the stored values
// once the step has committed. The sampler's mapping is recomputed after every change and its
// rebuilds are queued after the commit.
#pragma once

#include "commands/exchange_command.h"

#include <cstdint>

template <class T> class FixtureSamplerCommand : public ExchangeCommand<T>
{
public:
    explicit FixtureSamplerCommand(const QString& text) : ExchangeCommand<T>(text) {}

protected:
    virtual void redoStep(T& values, TimelineBuilder::OperationsMap& rebuilds) = 0;
    virtual void undoStep(T& values, TimelineBuilder::OperationsMap& rebuilds) = 0;

    void doRedo() override
    {
        m_undoing = false;
        ExchangeCommand<T>::doRedo();
    }
    void doUndo() override
    {
        m_undoing = true;
        ExchangeCommand<T>::doUndo();
    }
    void exchange(T& values, TimelineBuilder::OperationsMap& rebuilds) final
    {
        if (m_undoing)
            undoStep(values, rebuilds);
        else
            redoStep(values, rebuilds);
    }

private:
    bool m_undoing = false;
};
