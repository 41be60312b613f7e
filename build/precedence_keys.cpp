#include "build/precedence_keys.h"

#include "model/fix_or_group_key.h"
#include "model/group.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace TimelineBuilder {

namespace {

constexpr std::uint32_t precedenceAllGroupsId = 0;
constexpr std::uint32_t precedenceAllFixturesId = 1;
constexpr std::uint32_t precedenceAllMatricesId = 2;

// Counts every member before the first one of the kind and id; -1 when none matches.
int precedenceMemberPosition(const Group& group, std::uint8_t kind, std::uint32_t id)
{
    const std::vector<FixOrGroupKey>& members = group.members();
    for (std::size_t at = 0; at < members.size(); ++at)
        if (members[at].kind() == kind && members[at].id() == id)
            return int(at);
    return -1;
}

int precedenceOfOrdinaryGroup(std::uint32_t groupId)
{
    const auto allGroups = Archive::ConstObjectPtr<Group>::find(precedenceAllGroupsId);
    if (!allGroups)
        return 0;
    const int position = precedenceMemberPosition(*allGroups, FixOrGroupKey::Group, groupId);
    return position < 0 ? 0 : 3499 - position;
}

int precedenceOfSpaceGroup(const Group& group, std::uint32_t groupId)
{
    const std::uint32_t spaceId = group.getSpaceId();
    // {user number, id} of every group bound to the same space.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> siblings;
    for (Archive::ObjectIterator<Group> it; it.next();) {
        const Group& other = *it.get();
        if (other.isSpaceGroup() && other.getSpaceId() == spaceId)
            siblings.emplace_back(other.userId().number(), std::uint32_t(it.id()));
    }
    std::sort(siblings.begin(), siblings.end());
    const auto self = std::find(siblings.begin(), siblings.end(),
                                std::make_pair(group.userId().number(), groupId));
    const int position = int(self - siblings.begin());
    return spaceDepth(std::uint16_t(spaceId)).depth * 61 + position + 1026;
}

} // namespace

int pixelMatrixPrecedence(std::uint16_t pixelMatrixId)
{
    const auto allMatrices = Archive::ConstObjectPtr<Group>::find(precedenceAllMatricesId);
    if (!allMatrices)
        return missingTargetPrecedence;
    const int position =
        precedenceMemberPosition(*allMatrices, FixOrGroupKey::PixelMatrix, pixelMatrixId);
    return position < 0 ? missingTargetPrecedence : 1634 - position;
}

SpaceDepth spaceDepth(std::uint16_t spaceId)
{
    if (!Archive::ConstObjectPtr<Space>::find(spaceId))
        return SpaceDepth{};
    // The shared walk counts the space itself and stops at a loop or a missing parent.
    return SpaceDepth{true, Space::depthOf(spaceId) - 1};
}

int spacePrecedence(std::uint16_t spaceId)
{
    const SpaceDepth depth = spaceDepth(spaceId);
    if (!depth.exists)
        return missingTargetPrecedence;
    if (depth.depth == 0)
        return 1025;
    return int(spaceId) + 61 * depth.depth + 964;
}

int groupPrecedence(std::uint16_t groupId)
{
    const auto group = Archive::ConstObjectPtr<Group>::find(groupId);
    // A missing group covers no elements; it ranks like the other missing targets.
    if (!group)
        return missingTargetPrecedence;
    switch (group->kind()) {
    case Group::Ordinary:
        return precedenceOfOrdinaryGroup(groupId);
    case Group::Space:
        return precedenceOfSpaceGroup(*group, groupId);
    default:
        return groupId == precedenceAllFixturesId ? 3501 : 3500;
    }
}

} // namespace TimelineBuilder
