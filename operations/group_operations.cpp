#include "operations/group_operations.h"

#include "operations/default_group_editor.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/trigger_action.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr Archive::ArrayId groupsKind = 5;
constexpr Archive::ArrayId triggerActionKind = 18;
constexpr std::uint32_t allFixturesGroup = 1;

// Ordinary groups are the holders the usage records list for their member groups.
bool recordsMemberGroups(const Group& group)
{
    return group.isOrdinary();
}

void addChildReferences(const Group& group, std::uint32_t groupId, bool add)
{
    for (const FixOrGroupKey& member : group.members()) {
        if (member.kind() != FixOrGroupKey::Group)
            continue;
        if (add)
            UsageTracker::addReference(groupsKind, member.id(), groupsKind, groupId);
        else
            UsageTracker::removeReference(groupsKind, member.id(), groupsKind, groupId);
    }
}

// The number or the default-group entry of a group leaving (or re-entering) the project.
void releaseGroupIdentity(const Group& group)
{
    if (const FixtureModelKey* key = group.getFixtureModelKey())
        UsageTracker::removeModelGroup(*key);
    else if (group.userId().number() != 0)
        UsageTracker::releaseId(groupsKind, group.userId().number());
}

void claimGroupIdentity(const Group& group, std::uint32_t groupId)
{
    if (const FixtureModelKey* key = group.getFixtureModelKey())
        UsageTracker::setModelGroup(*key, groupId);
    else if (group.userId().number() != 0)
        UsageTracker::claimId(groupsKind, group.userId().number(), false);
}

void setParentMembership(const Archive::ObjectPtr<Group>& parent, std::uint32_t parentId,
                         std::uint32_t groupId, bool add)
{
    if (!recordsMemberGroups(*parent))
        return;
    if (add)
        UsageTracker::addReference(groupsKind, groupId, groupsKind, parentId);
    else
        UsageTracker::removeReference(groupsKind, groupId, groupsKind, parentId);
}

QString defaultGroupName(const FixtureModelKey& key)
{
    const auto model =
        Archive::ConstObjectPtr<FixtureModel>::findCurrent(UsageTracker::findFixtureModel(key));
    if (!model)
        return QString();
    return QCoreApplication::translate("PendaxOperations", "All %1")
        .arg(model->spec().displayName(true));
}

} // namespace

namespace PendaxOperations {

std::uint32_t createGroup(const GroupSpec& spec)
{
    auto group = Archive::ObjectPtr<Group>::create();
    std::uint32_t number = 0;
    if (spec.parentId != allFixturesGroup) {
        if (spec.number != 0) {
            UsageTracker::claimId(groupsKind, spec.number, true);
            number = spec.number;
        } else {
            number = UsageTracker::claimNextId(groupsKind);
        }
    }
    group->setUserId(UserObjectId(number, spec.name));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(groupsKind, id, group);
    if (auto parent = Archive::editObject<Group>(spec.parentId)) {
        parent->insertMember(FixOrGroupKey::group(id), -1);
        setParentMembership(parent, spec.parentId, id, true);
    }
    return id;
}

Archive::ObjectPtr<Group> createDefaultGroup(const FixtureModelKey& key)
{
    const std::uint32_t id = createGroup(GroupSpec{allFixturesGroup, 0, QString()});
    auto group = Archive::editObject<Group>(id);
    group->setFixtureModelKey(key);
    UsageTracker::setModelGroup(key, id);
    group->setUserName(defaultGroupName(key));
    return group;
}

Archive::ObjectPtr<Group> ensureDefaultGroup(const FixtureModelKey& key)
{
    const std::uint32_t id = UsageTracker::findModelGroup(key);
    if (id != Archive::INVALID_OBJECT) {
        if (auto group = Archive::editObject<Group>(id))
            return group;
        // The records name a group that is gone: forget it, or the new one would not count.
        UsageTracker::removeModelGroup(key);
    }
    return createDefaultGroup(key);
}

void addFixtureToDefaultGroup(const Fixture& fixture, TimelineBuilder::OperationsMap& operations)
{
    DefaultGroupEditor editor(operations, fixture);
    editor.addFixture(fixture);
}

GroupDeleteUndoData deleteGroup(std::uint32_t groupId, std::uint32_t parentId)
{
    GroupDeleteUndoData data;
    data.groupId = groupId;
    if (auto parent = Archive::editObject<Group>(parentId)) {
        data.parentPositions[parentId] = parent->removeMember(FixOrGroupKey::group(groupId));
        setParentMembership(parent, parentId, groupId, false);
    }
    data.group = Archive::ConstObjectPtr<Group>::findCurrent(groupId);
    if (data.group) {
        Archive::removeObject(groupsKind, data.group);
        releaseGroupIdentity(*data.group);
        if (recordsMemberGroups(*data.group))
            addChildReferences(*data.group, groupId, false);
    }
    const std::set<std::uint32_t> actions =
        UsageTracker::getReferences(groupsKind, groupId, triggerActionKind);
    for (const std::uint32_t action : actions)
        data.retargetedActions[action] = Archive::INVALID_OBJECT;
    swapTriggerActionGroups(data.retargetedActions);
    return data;
}

void restoreGroup(GroupDeleteUndoData& data)
{
    if (data.group) {
        Archive::restoreObject(groupsKind, data.group, 0xFFFFFFFFu);
        claimGroupIdentity(*data.group, data.groupId);
        if (recordsMemberGroups(*data.group))
            addChildReferences(*data.group, data.groupId, true);
    }
    data.group = Archive::ConstObjectPtr<Group>();
    if (data.parentPositions.size() == 1) {
        const auto& position = *data.parentPositions.begin();
        if (auto parent = Archive::editObject<Group>(position.first)) {
            parent->insertMember(FixOrGroupKey::group(data.groupId), position.second);
            setParentMembership(parent, position.first, data.groupId, true);
        }
    }
    if (!data.retargetedActions.empty())
        swapTriggerActionGroups(data.retargetedActions);
}

void swapTriggerActionGroups(ActionGroupTargets& actions)
{
    for (auto& entry : actions) {
        auto action = Archive::editObject<TriggerAction>(entry.first);
        if (!action)
            continue;
        std::uint32_t* target = action->targetGroupRef();
        if (!target)
            continue;
        UsageTracker::removeReference(groupsKind, *target, triggerActionKind, entry.first);
        std::swap(*target, entry.second);
        UsageTracker::addReference(groupsKind, *target, triggerActionKind, entry.first);
    }
}

} // namespace PendaxOperations
