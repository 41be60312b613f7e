// "Copy Fixtures": copies fixture instances to another place on the plan. Every fixture owning
// one of them is copied once as a new fixture without patch or device keys (same model, name,
// effect order and settings, the lowest free number above the source's, else the lowest free),
// and every instance as a new instance of its fixture's copy in the target space, moved by the
// offset in plan coordinates. The canvas painter policy pushes it when a drag ends as a copy.
// Undoes by record and swap; only the first redo selects the copies.
#pragma once

#include "commands/tovik_undo_command.h"

#include <QPointF>

#include <cstdint>

class CopyFixtureInstanceCommand : public TovikUndoCommand
{
public:
    CopyFixtureInstanceCommand(const bitvector& instanceIds, std::uint32_t spaceId,
                               const QPointF& offset, TovikAppEngine& engine);
    ~CopyFixtureInstanceCommand() override;

    // Instances, fixtures and elements against the project's capacities, in that order; refuses,
    // silently, a target space that no longer exists.
    bool prepare() override;

    // The sources before the first redo, the copies after it.
    const bitvector& instanceIds() const { return m_instanceIds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void copy();

    bitvector m_instanceIds;
    std::uint32_t m_spaceId;
    QPointF m_offset;
    TimelineBuilder::OperationsMap m_rebuilds;
};
