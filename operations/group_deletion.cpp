#include "operations/group_deletion.h"

#include "operations/group_member_removal.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_rebuild_collection.h"

#include "appengine/usage_tracker.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace {

constexpr Archive::ArrayId deletedGroupKind = 5;
constexpr Archive::ArrayId deletedGroupActionKind = 18;

bool isBuiltInGroupId(std::uint32_t id)
{
    return id <= 2 || (id >= 0xFFFDu && id <= 0xFFFFu);
}

// Container 1 ("All Fixtures") for a default group and for a built-in id, unless the group is a
// space group; container 0 ("All Groups") otherwise.
std::uint32_t builtInContainerOf(std::uint32_t id)
{
    const auto group = Archive::ConstObjectPtr<Group>::findCurrent(id);
    if (group && group->isSpaceGroup())
        return 0;
    if (!isBuiltInGroupId(id) && (!group || !group->isFixtureModelGroup()))
        return 0;
    return 1;
}

// Ordinary groups are the holders the usage records list for their member groups.
void setHolderReference(const Group& container, std::uint32_t containerId, std::uint32_t groupId,
                        bool add)
{
    if (!container.isOrdinary())
        return;
    if (add)
        UsageTracker::addReference(deletedGroupKind, groupId, deletedGroupKind, containerId);
    else
        UsageTracker::removeReference(deletedGroupKind, groupId, deletedGroupKind, containerId);
}

void setMemberGroupReferences(const Group& group, std::uint32_t groupId, bool add)
{
    if (!group.isOrdinary())
        return;
    for (const FixOrGroupKey& member : group.members()) {
        if (member.kind() != FixOrGroupKey::Group)
            continue;
        if (add)
            UsageTracker::addReference(deletedGroupKind, member.id(), deletedGroupKind, groupId);
        else
            UsageTracker::removeReference(deletedGroupKind, member.id(), deletedGroupKind, groupId);
    }
}

void collectContainerTrees(const bitvector& containers, TimelineBuilder::OperationsMap& operations)
{
    for (const std::size_t id : Zelkor::setBitIds(containers))
        PendaxOperations::collectGroupTreeOperations(std::uint32_t(id), operations);
}

void deleteRecordedGroup(PendaxOperations::DeletedGroup& record, TimelineCleanUpRecord& cleanUp,
                         TimelineBuilder::OperationsMap& operations)
{
    const FixOrGroupKey key = FixOrGroupKey::group(record.groupId);
    PendaxOperations::removeTargetFromTimelines(key.value(), cleanUp, operations);
    const std::set<std::uint32_t> actions =
        UsageTracker::getReferences(deletedGroupKind, record.groupId, deletedGroupActionKind);
    if (!actions.empty()) {
        for (const std::uint32_t action : actions)
            record.actionTargets[action] = Archive::INVALID_OBJECT;
        PendaxOperations::swapActionGroupTargets(record.actionTargets);
    }
    record.group = Archive::ConstObjectPtr<Group>::findCurrent(record.groupId);
    if (!record.group)
        return;
    const Group& group = *record.group;
    if (const FixtureModelKey* modelKey = group.getFixtureModelKey())
        UsageTracker::removeModelGroup(*modelKey);
    else if (group.userId().number() != 0)
        UsageTracker::releaseId(deletedGroupKind, group.userId().number());
    setMemberGroupReferences(group, record.groupId, false);
    Archive::removeObject(deletedGroupKind, record.group);
}

void restoreRecordedGroup(PendaxOperations::DeletedGroup& record)
{
    if (record.group) {
        const Group& group = *record.group;
        Archive::restoreObject(deletedGroupKind, record.group, 0xFFFFFFFFu);
        if (const FixtureModelKey* modelKey = group.getFixtureModelKey())
            UsageTracker::setModelGroup(*modelKey, record.groupId);
        else if (group.userId().number() != 0)
            UsageTracker::claimId(deletedGroupKind, group.userId().number(), false);
        setMemberGroupReferences(group, record.groupId, true);
        record.group = Archive::ConstObjectPtr<Group>();
    }
    if (!record.actionTargets.empty())
        PendaxOperations::swapActionGroupTargets(record.actionTargets);
}

} // namespace

namespace PendaxOperations {

void prepareGroupDeletion(const std::set<std::uint32_t>& groupIds,
                          std::vector<DeletedGroup>& records)
{
    records.resize(groupIds.size());
    std::size_t i = 0;
    for (const std::uint32_t id : groupIds) {
        DeletedGroup& record = records[i++];
        record = DeletedGroup();
        record.groupId = id;
        record.containers[builtInContainerOf(id)] = -1;
        for (const std::uint32_t holder :
             UsageTracker::getReferences(deletedGroupKind, id, deletedGroupKind))
            record.containers[holder] = -1;
    }
}

void deleteGroups(std::vector<DeletedGroup>& records, TimelineCleanUpRecord& cleanUp,
                  TimelineBuilder::OperationsMap& operations)
{
    bitvector containers(groupMaskSize);
    for (DeletedGroup& record : records) {
        const FixOrGroupKey key = FixOrGroupKey::group(record.groupId);
        for (auto& container : record.containers) {
            auto holder = Archive::editObject<Group>(container.first);
            if (!holder) {
                container.second = -1;
                continue;
            }
            container.second = holder->removeMember(key);
            setHolderReference(*holder, container.first, record.groupId, false);
            if (container.first != 0)
                Zelkor::setBit(containers, container.first, true);
        }
    }
    for (DeletedGroup& record : records)
        deleteRecordedGroup(record, cleanUp, operations);
    collectContainerTrees(containers, operations);
}

void restoreGroups(std::vector<DeletedGroup>& records, const TimelineCleanUpRecord* cleanUp,
                   TimelineBuilder::OperationsMap& operations)
{
    bitvector containers(groupMaskSize);
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        restoreRecordedGroup(*record);
    if (cleanUp)
        restoreTargetInTimelines(*cleanUp, operations);
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const FixOrGroupKey key = FixOrGroupKey::group(record->groupId);
        for (const auto& container : record->containers) {
            auto holder = Archive::editObject<Group>(container.first);
            if (!holder)
                continue;
            holder->insertMember(key, container.second);
            setHolderReference(*holder, container.first, record->groupId, true);
            if (container.first != 0)
                Zelkor::setBit(containers, container.first, true);
        }
    }
    collectContainerTrees(containers, operations);
}

void swapActionGroupTargets(ActionGroupTargets& actionTargets)
{
    swapTriggerActionGroups(actionTargets);
}

} // namespace PendaxOperations
