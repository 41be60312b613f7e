// "Edit Group Contents": inserts member keys into an ordinary or a space group, the first at
// the given position (-1 appends) and the others after it in order. Before the push the keys
// are narrowed to those the group accepts (no duplicates, no key of a kind the group cannot
// hold, no group that would close a cycle); a key listed twice goes in once. A nested group is
// recorded as used by the group. Every execution collects the rebuilds of the timelines that
// play the group or a group holding it, and queues all it collected so far.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/fix_or_group_key.h"
#include "model/programming/timeline_builder_operations.h"

#include <list>

class InsertKeysIntoGroupCommand : public ArchiveCommand
{
public:
    InsertKeysIntoGroupCommand(int groupId, const std::list<FixOrGroupKey>& keys, int index,
                               QUndoCommand* parent = nullptr);
    ~InsertKeysIntoGroupCommand() override;

    bool prepare() override;
    const std::list<FixOrGroupKey>& keys() const { return m_keys; }
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    int m_groupId;
    std::list<FixOrGroupKey> m_keys;
    int m_index;
    TimelineBuilder::OperationsMap m_rebuilds;
};
