// Taking fixtures, fixture elements and other keys out of every group that lists them, with
// the positions they had so that an undo puts them back in place, and the ancestor walk that
// tells which groups above a changed group must have their timelines rebuilt too. The fixture
// deletion and the fixture clean-up remove keys; commands that renumber groups collect the
// timelines of a set of groups.
//
// Group masks are indexed by group id and made with the group capacity (1867 bits); they grow
// for an id beyond it. Everything runs inside the caller's edit transaction.
#pragma once

#include "model/fix_or_group_key.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Group;

namespace PendaxOperations {

// The group capacity: the size of the group masks made here.
constexpr std::size_t groupMaskSize = 1867;

// One removed member: the key and the index it had when it was removed.
struct GroupMemberPosition
{
    FixOrGroupKey key;
    std::int32_t position = -1;

    bool operator==(const GroupMemberPosition& other) const
    {
        return key == other.key && position == other.position;
    }
};

// Group id -> its removed members, in the order of removal.
using GroupMemberRemovals = std::map<std::uint32_t, std::vector<GroupMemberPosition>>;

// Which groups keys are removed from; an empty predicate accepts every group.
using GroupPredicate = std::function<bool(const Group&)>;

// Collects, all-rows clear, for the group of every set bit.
void collectGroupTimelineOperations(const bitvector& groups,
                                    TimelineBuilder::OperationsMap& operations);

// Removes the first occurrence of the key from every group (as the calling thread sees them),
// records each removal and collects the timelines of the changed groups and their ancestors.
void removeKeyFromGroups(const FixOrGroupKey& key, GroupMemberRemovals& removals,
                         TimelineBuilder::OperationsMap& operations);

// The same for every key of the list, in the groups that pass the predicate; each position is
// taken after the removals of earlier keys from the same group.
void removeKeysFromGroups(const std::vector<FixOrGroupKey>& keys, GroupMemberRemovals& removals,
                          TimelineBuilder::OperationsMap& operations,
                          const GroupPredicate& accepts = GroupPredicate());

// Puts every recorded key back at its position (last removal first) and collects as above.
void restoreGroupMembers(const GroupMemberRemovals& removals,
                         TimelineBuilder::OperationsMap& operations);

} // namespace PendaxOperations

// The groups of the mask and every group that holds one of them through any chain of groups,
// per the usage records. Each group is visited once, so shared ancestors and cycles end the walk.
bitvector expandGroupMaskToAncestors(const bitvector& groups);
