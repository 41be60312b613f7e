// Deleting groups without leaving a dangling reference: every group that lists a deleted group
// loses that member, the trigger actions that target it are cleared, the timelines that play
// it are cleaned up and the usage records follow. Each deleted group gets a record of what was
// changed, so that the restore puts everything back in reverse order. Used by the group
// deletion command and by the fixture deletion (for the default groups it empties); everything
// runs inside the caller's edit transaction.
#pragma once

#include "operations/group_operations.h"
#include "operations/timeline_clean_up_record.h"

#include "model/group.h"
#include "model/programming/timeline_builder_operations.h"

#include "archive/const_object_ptr.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace PendaxOperations {

// The undo record of one deleted group.
struct DeletedGroup
{
    std::uint32_t groupId = Archive::INVALID_OBJECT;
    // The group as it was removed; null before the deletion and after a restore.
    Archive::ConstObjectPtr<Group> group;
    // Containing group id -> the position the member had there (-1 until deleted, or when the
    // container no longer held it).
    std::map<std::uint32_t, std::int32_t> containers;
    // Trigger action -> the group to put back into it.
    ActionGroupTargets actionTargets;
};

// One record per id, ascending, with its containers: the built-in container (0 or 1, by the
// group's kind) and every group that holds it. Only reads the project.
void prepareGroupDeletion(const std::set<std::uint32_t>& groupIds,
                          std::vector<DeletedGroup>& records);
// Deletes the groups of the records and completes the records.
void deleteGroups(std::vector<DeletedGroup>& records, TimelineCleanUpRecord& cleanUp,
                  TimelineBuilder::OperationsMap& operations);
// Undoes deleteGroups; without a clean-up record the timelines are not restored.
void restoreGroups(std::vector<DeletedGroup>& records, const TimelineCleanUpRecord* cleanUp,
                   TimelineBuilder::OperationsMap& operations);
// Exchanges the group target of each listed action with its value; twice restores them.
void swapActionGroupTargets(ActionGroupTargets& actionTargets);

} // namespace PendaxOperations
