// Groups and the default groups of fixture types: creating a group under its parent, creating
// and filling the default group ("All %1") of a fixture type under "All Fixtures", deleting a
// group for undo and putting it back, and moving the trigger actions that named a deleted
// group off it and back. The group and fixture creation commands call these inside their edit
// transaction, after their capacity check.
#pragma once

#include "model/fixture_model_key.h"
#include "model/group.h"
#include "model/programming/timeline_builder_operations.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QString>

#include <cstdint>
#include <map>

class Fixture;

namespace PendaxOperations {

// A group to create: its parent, the user number to claim (0: the next free one) and its name.
struct GroupSpec
{
    std::uint32_t parentId = 0;
    std::uint32_t number = 0;
    QString name;
};

// Trigger-action id -> a group id: what swapTriggerActionGroups exchanges.
using ActionGroupTargets = std::map<std::uint32_t, std::uint32_t>;

} // namespace PendaxOperations

// What deleteGroup took out, for restoreGroup.
struct GroupDeleteUndoData
{
    std::uint32_t groupId = Archive::INVALID_OBJECT;
    // The removed group; null again after a restore.
    Archive::ConstObjectPtr<Group> group;
    // Parent group id -> the index the group's key had among the parent's members.
    std::map<std::uint32_t, std::int32_t> parentPositions;
    // After the deletion, each action's former group (the deleted one); after a restore, -1.
    PendaxOperations::ActionGroupTargets retargetedActions;
};

namespace PendaxOperations {

// Adds an ordinary group and appends its key to the end of the parent's members. Under group
// 1 the group has no number. Answers its id.
std::uint32_t createGroup(const GroupSpec& spec);

// A new default group of the fixture type under group 1, named "All %1" after the type.
Archive::ObjectPtr<Group> createDefaultGroup(const FixtureModelKey& key);
// The type's default group, created when it has none, open for writing.
Archive::ObjectPtr<Group> ensureDefaultGroup(const FixtureModelKey& key);
// Appends the fixture to its type's default group and collects the rebuilds.
void addFixtureToDefaultGroup(const Fixture& fixture, TimelineBuilder::OperationsMap& operations);

// Removes the group from its parent and from the project; its trigger actions then name -1.
GroupDeleteUndoData deleteGroup(std::uint32_t groupId, std::uint32_t parentId);
// Puts the group back as it was.
void restoreGroup(GroupDeleteUndoData& data);
// For each action that targets a group: exchanges its group with the map's value and moves
// the action's group reference along. Running it again undoes it.
void swapTriggerActionGroups(ActionGroupTargets& actions);

} // namespace PendaxOperations
