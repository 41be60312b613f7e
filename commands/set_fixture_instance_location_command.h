// "Move Fixture": moves fixture instances on the plan, either by an offset inside the spaces
// that hold them or into a target space, keeping their plan position up to the offset. An
// instance that changes space takes its fixture out of the old space's groups and out of the
// static scenes that only the old space chain plays; the samplers and timelines of every space
// touched are rebuilt. The canvas painter policy pushes it when a drag of instances ends; the
// fixture property model pushes the target-space form. Undoes by record and swap; never merges.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/space_location.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class SetFixtureInstanceLocationCommand : public TovikUndoCommand
{
public:
    struct MoveEntry
    {
        std::uint32_t instanceId = 0;
        SpaceLocation target;
        bool spaceChanges = false;
    };

    // Inside the instances' own spaces.
    SetFixtureInstanceLocationCommand(const bitvector& instanceIds, const QPointF& offset,
                                      TovikAppEngine& engine);
    // Into the target space, the offset in plan coordinates.
    SetFixtureInstanceLocationCommand(const bitvector& instanceIds, std::uint32_t targetSpaceId,
                                      const QPointF& offset, TovikAppEngine& engine);
    ~SetFixtureInstanceLocationCommand() override;

    // True when there is at least one move and the target space (when one is named) exists.
    bool prepare() override;

    const std::vector<MoveEntry>& entries() const { return m_entries; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void move();

    std::vector<MoveEntry> m_entries;
    std::uint32_t m_targetSpaceId = 0xFFFFFFFFu;
    bitvector m_touchedSpaces;
    TimelineBuilder::OperationsMap m_rebuilds;
};
