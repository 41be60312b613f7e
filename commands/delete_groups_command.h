// "Delete groups": deletes the space groups of a set with their pixel matrices and fixture
// samplers, takes them out of every group and timeline, and drops the pages of every group of
// the set from the touch stations; every group of the set leaves the selection. What goes is
// fixed from the committed project when the command is made; a set without a space group
// refuses it silently. The first redo runs the project operations and records what changed;
// undo and redo apply the record. The space property model pushes it.
#pragma once

#include "commands/space_group_deletion.h"
#include "commands/tovik_undo_command.h"

class DeleteGroupsCommand : public TovikUndoCommand
{
public:
    DeleteGroupsCommand(const bitvector& groupIds, TovikAppEngine& engine);
    ~DeleteGroupsCommand() override;

    bool prepare() override;

    // The space groups that go, and their pixel matrices (the ids of their samplers too).
    const bitvector& deletedGroups() const { return m_deletion.groupIds(); }
    const bitvector& pixelMatrixIds() const { return m_deletion.pixelMatrixIds(); }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void step();
    void remove();

    bitvector m_groupIds;
    SpaceGroupDeletion m_deletion;
    TimelineBuilder::OperationsMap m_rebuilds;
};
