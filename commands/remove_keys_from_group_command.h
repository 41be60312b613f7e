// "Edit Group Contents": removes member keys from an ordinary or a space group. Only keys that
// are members when the command is made are kept (each once); the first execution records where
// each one stood, and undo puts them back in reverse order, so each returns to its place. A
// removed nested group is no longer recorded as used by the group. Rebuilds as for the insert.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/fix_or_group_key.h"
#include "model/programming/timeline_builder_operations.h"

#include <list>
#include <utility>
#include <vector>

class RemoveKeysFromGroupCommand : public ArchiveCommand
{
public:
    RemoveKeysFromGroupCommand(int groupId, const std::list<FixOrGroupKey>& keys,
                               QUndoCommand* parent = nullptr);
    ~RemoveKeysFromGroupCommand() override;

    bool prepare() override;
    // (key, former position; -1 before the first execution).
    const std::vector<std::pair<FixOrGroupKey, int>>& entries() const { return m_entries; }
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    int m_groupId;
    std::vector<std::pair<FixOrGroupKey, int>> m_entries;
    TimelineBuilder::OperationsMap m_rebuilds;
};
