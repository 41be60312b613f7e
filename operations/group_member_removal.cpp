#include "operations/group_member_removal.h"

#include "operations/timeline_rebuild_collection.h"

#include "appengine/usage_tracker.h"

#include "model/group.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace {

constexpr std::uint32_t memberGroupKind = 5;

void visitAncestors(std::uint32_t groupId, bitvector& result)
{
    // An explicit stack: damaged projects may hold long chains of groups.
    std::vector<std::uint32_t> pending{groupId};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (Zelkor::testBit(result, id))
            continue;
        Zelkor::setBit(result, id, true);
        const std::set<std::uint32_t> holders =
            UsageTracker::getReferences(memberGroupKind, id, memberGroupKind);
        // Highest pushed first, so the lowest holder is visited next.
        for (auto holder = holders.rbegin(); holder != holders.rend(); ++holder)
            pending.push_back(*holder);
    }
}

void collectChangedGroups(const bitvector& changed, TimelineBuilder::OperationsMap& operations)
{
    PendaxOperations::collectGroupTimelineOperations(expandGroupMaskToAncestors(changed),
                                                     operations);
}

} // namespace

bitvector expandGroupMaskToAncestors(const bitvector& groups)
{
    bitvector result(PendaxOperations::groupMaskSize);
    for (const std::size_t id : Zelkor::setBitIds(groups))
        visitAncestors(std::uint32_t(id), result);
    return result;
}

namespace PendaxOperations {

void collectGroupTimelineOperations(const bitvector& groups,
                                    TimelineBuilder::OperationsMap& operations)
{
    for (const std::size_t id : Zelkor::setBitIds(groups))
        collectTimelineOperations(FixOrGroupKey::group(std::uint32_t(id)), operations, false);
}

void removeKeyFromGroups(const FixOrGroupKey& key, GroupMemberRemovals& removals,
                         TimelineBuilder::OperationsMap& operations)
{
    removeKeysFromGroups({key}, removals, operations);
}

void removeKeysFromGroups(const std::vector<FixOrGroupKey>& keys, GroupMemberRemovals& removals,
                          TimelineBuilder::OperationsMap& operations, const GroupPredicate& accepts)
{
    bitvector changed(groupMaskSize);
    Archive::EditIterator<Group> groups;
    while (groups.next()) {
        if (accepts && !accepts(*groups.get()))
            continue;
        Archive::ObjectPtr<Group> writable;
        for (const FixOrGroupKey& key : keys) {
            const int position = groups.get()->indexOfMember(key);
            if (position < 0)
                continue;
            if (!writable)
                writable = groups.edit();
            writable->removeMember(key);
            removals[groups.id()].push_back(GroupMemberPosition{key, position});
            Zelkor::setBit(changed, groups.id(), true);
        }
    }
    collectChangedGroups(changed, operations);
}

void restoreGroupMembers(const GroupMemberRemovals& removals,
                         TimelineBuilder::OperationsMap& operations)
{
    if (removals.empty())
        return;
    bitvector changed(groupMaskSize);
    for (const auto& groupRemovals : removals) {
        if (groupRemovals.second.empty())
            continue;
        const auto group = Archive::editObject<Group>(groupRemovals.first);
        if (!group)
            continue;
        for (auto removal = groupRemovals.second.rbegin(); removal != groupRemovals.second.rend();
             ++removal)
            group->insertMember(removal->key, removal->position);
        Zelkor::setBit(changed, groupRemovals.first, true);
    }
    collectChangedGroups(changed, operations);
}

} // namespace PendaxOperations
