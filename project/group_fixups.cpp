#include "project/group_fixups.h"

#include "project/fixup_context.h"
#include "project/fixup_steps.h"
#include "project/upgrade_passes.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/pixel_matrix.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The built-in groups of old projects that the fix-ups change.
constexpr Archive::ObjectId allGroupsId = 0;
constexpr Archive::ObjectId allFixturesId = 1;
constexpr Archive::ObjectId oldDefaultGroupId = 3;

constexpr std::uint32_t mixedSpaces = Archive::INVALID_OBJECT;

// The one space of every member of a plain group, or INVALID_OBJECT when the group is empty,
// holds another kind of member, a fixture without drawing or fixtures of different spaces.
std::uint32_t commonSpace(const Group& group, const std::map<std::uint32_t, std::uint32_t>& spaces)
{
    std::uint32_t common = Archive::INVALID_OBJECT;
    for (const FixOrGroupKey& key : group.members()) {
        if (key.kind() != FixOrGroupKey::Fixture && key.kind() != FixOrGroupKey::DaliFixture)
            return Archive::INVALID_OBJECT;
        const auto space = spaces.find(key.id());
        if (space == spaces.end() || space->second == mixedSpaces)
            return Archive::INVALID_OBJECT;
        if (common != Archive::INVALID_OBJECT && common != space->second)
            return Archive::INVALID_OBJECT;
        common = space->second;
    }
    return common;
}

// Takes the member away from the group when it holds it.
void removeGroupMember(Archive::ObjectId groupId, const FixOrGroupKey& key, int dbId)
{
    const auto group = Archive::ConstObjectPtr<Group>::findCurrent(groupId, dbId);
    if (group && group->containsMember(key))
        Archive::ObjectPtr<Group>::edit(groupId, dbId)->removeMember(key);
}

void removeGroup(Archive::ObjectId groupId, int dbId)
{
    if (const auto group = Archive::findCurrentObject(getArrayIdForType<Group>(), groupId, dbId))
        Archive::removeObject(getArrayIdForType<Group>(), group, dbId);
}

QString modelGroupName(const FixtureModel& model)
{
    return QCoreApplication::translate("fixupProject", "All %1")
        .arg(model.spec().displayName(true));
}

// Whether the pixel-matrix entry names a fixture that is gone, or an element that is gone or
// belongs to another fixture.
bool isStaleMatrixEntry(const PixelMatrix::Key& key, int dbId)
{
    if (!Archive::ConstObjectPtr<Fixture>::findCurrent(key.first, dbId))
        return true;
    if (key.second == PixmatFixtureInfo::wholeFixture)
        return false;
    const auto element = Archive::ConstObjectPtr<FixtureElement>::findCurrent(key.second, dbId);
    return !element || element->fixtureId() != key.first;
}

} // namespace

std::map<std::uint32_t, std::uint32_t> fixtureSpaces(int dbId)
{
    std::map<std::uint32_t, std::uint32_t> spaces;
    Archive::ObjectIterator<FixtureInstance> instances =
        Archive::ObjectIterator<FixtureInstance>::withPendingEdits(dbId);
    while (instances.next()) {
        const FixtureInstance& instance = *instances.get();
        const auto entered = spaces.emplace(instance.getFixtureId(), instance.getSpaceId());
        if (!entered.second && entered.first->second != instance.getSpaceId())
            entered.first->second = mixedSpaces;
    }
    return spaces;
}

void fixupGroup(quint16 archiveVersion, int dbId)
{
    const std::map<std::uint32_t, std::uint32_t> spaces = fixtureSpaces(dbId);
    const auto isStale = isStaleFixtureKey(dbId);
    std::vector<Archive::ObjectId> removed;
    Archive::EditIterator<Group> groups(dbId);
    while (groups.next()) {
        if (archiveVersion <= 695 && groups.get()->isOrdinary()) {
            const std::uint32_t space = commonSpace(*groups.get(), spaces);
            if (space == Archive::INVALID_OBJECT) {
                removed.push_back(groups.id());
                continue;
            }
            auto group = groups.edit();
            group->setSpaceId(space);
            addGroupPixelMatrix(dbId, *group);
        }
        if (groups.get()->isSpaceGroup() &&
            groups.get()->getPixelMatrixId() == Archive::INVALID_OBJECT)
            addGroupPixelMatrix(dbId, *groups.edit());
        if (archiveVersion <= 272 && groups.get()->isFixtureModelGroup()) {
            FixtureModelKey key = *groups.get()->getFixtureModelKey();
            if (key.remapLegacy())
                groups.edit()->setFixtureModelKey(key);
        }
        if (archiveVersion > 621 || !groups.get()->isOrdinary())
            continue;
        const auto& members = groups.get()->members();
        if (std::any_of(members.begin(), members.end(), isStale))
            groups.edit()->removeMembersIf(isStale);
    }
    for (const Archive::ObjectId id : removed)
        removeGroup(id, dbId);
}

void fixupGroups(FixupContext& context)
{
    fixupGroup(context.archiveVersion, context.dbId);
}

void removeStalePixelMatrixMembers(FixupContext& context)
{
    const int dbId = context.dbId;
    Archive::EditIterator<PixelMatrix> matrices(dbId);
    while (matrices.next()) {
        std::vector<PixelMatrix::Key> stale;
        for (const auto& entry : matrices.get()->fixtures())
            if (isStaleMatrixEntry(entry.first, dbId))
                stale.push_back(entry.first);
        if (stale.empty())
            continue;
        auto matrix = matrices.edit();
        for (const PixelMatrix::Key& key : stale)
            matrix->removeFixture(key);
    }
}

void fixupModelGroups(FixupContext& context)
{
    const int dbId = context.dbId;
    if (context.archiveVersion <= 37)
        removeGroupMember(allGroupsId, FixOrGroupKey::group(oldDefaultGroupId), dbId);
    if (context.archiveVersion <= 299)
        removeGroup(oldDefaultGroupId, dbId);
    for (const auto& entry : context.modelFixtureKeys) {
        const auto model = Archive::ConstObjectPtr<FixtureModel>::findCurrent(entry.first, dbId);
        if (!model)
            continue;
        auto group = Archive::ObjectPtr<Group>::create(Group::FixtureModel);
        group->setFixtureModelKey(model->spec().key);
        group->setUserName(modelGroupName(*model));
        for (const auto& fixture : entry.second)
            group->insertMember(fixture.second, -1);
        Archive::ObjectId groupId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Group>(), groupId, group, dbId);
        if (auto allFixtures = Archive::ObjectPtr<Group>::edit(allFixturesId, dbId))
            allFixtures->insertMember(FixOrGroupKey::group(groupId), -1);
    }
}

void removeMissingGroupThreeMember(FixupContext& context)
{
    if (!Archive::ConstObjectPtr<Group>::findCurrent(oldDefaultGroupId, context.dbId))
        removeGroupMember(allGroupsId, FixOrGroupKey::group(oldDefaultGroupId), context.dbId);
}

void rebuildGroupDaliKeys(FixupContext& context)
{
    const int dbId = context.dbId;
    Archive::EditIterator<Group> groups(dbId);
    while (groups.next()) {
        const std::vector<FixOrGroupKey> members = groups.get()->members();
        Archive::ObjectPtr<Group> group;
        for (const FixOrGroupKey& key : members) {
            if (key.kind() != FixOrGroupKey::DaliFixture)
                continue;
            const FixOrGroupKey rebuilt =
                FixOrGroupKey::daliFixture(key.id(), currentFixtureDaliType(dbId, key.id()));
            if (rebuilt == key)
                continue;
            if (!group)
                group = groups.edit();
            group->insertMember(rebuilt, group->removeMember(key));
        }
    }
}
