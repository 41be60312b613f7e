// "Set Group Number": renumbers one group. Renumbering a space's group queues the rebuild of
// every timeline that plays any group of the same space, on the first step and again on every
// later undo and redo; groups of other kinds queue nothing. Pushed by the group property model.
#pragma once

#include "commands/renumber_objects_command.h"

#include "model/group.h"
#include "model/programming/timeline_builder_operations.h"

class SetGroupNumberCommand : public RenumberObjectsCommand<Group>
{
public:
    SetGroupNumberCommand(Archive::ObjectId groupId, std::uint32_t number,
                          QUndoCommand* parent = nullptr);
    ~SetGroupNumberCommand() override;

    // The timelines to rebuild; only ever added to.
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

protected:
    void afterCommit() override;
    void onObjectRenumbered(Archive::ObjectId groupId) override;

private:
    TimelineBuilder::OperationsMap m_rebuilds;
};
