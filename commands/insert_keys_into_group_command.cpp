#include "commands/insert_keys_into_group_command.h"

#include "commands/after_group_contents_change.h"

#include "build/build_task.h"

#include "appengine/usage_tracker.h"

#include "model/group.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr std::uint32_t groupKind = 5;

bool editableGroup(const Group& group)
{
    return group.kind() == Group::Ordinary || group.kind() == Group::Space;
}

} // namespace

InsertKeysIntoGroupCommand::InsertKeysIntoGroupCommand(int groupId,
                                                       const std::list<FixOrGroupKey>& keys,
                                                       int index, QUndoCommand* parent)
    : ArchiveCommand(
          QCoreApplication::translate("InsertKeysIntoGroupCommand", "Edit Group Contents"), parent),
      m_groupId(groupId), m_keys(keys), m_index(index)
{
}

InsertKeysIntoGroupCommand::~InsertKeysIntoGroupCommand() = default;

bool InsertKeysIntoGroupCommand::prepare()
{
    const auto group = Archive::findObject<Group>(Archive::ObjectId(m_groupId));
    if (!group || !editableGroup(*group)) {
        m_keys.clear();
        return false;
    }
    std::list<FixOrGroupKey> accepted;
    for (const FixOrGroupKey& key : m_keys) {
        // A second copy would put the key into the member list twice.
        if (group->canInsertMember(key) &&
            std::find(accepted.begin(), accepted.end(), key) == accepted.end())
            accepted.push_back(key);
    }
    m_keys = std::move(accepted);
    return !m_keys.empty();
}

void InsertKeysIntoGroupCommand::doRedo()
{
    auto group = Archive::editObject<Group>(Archive::ObjectId(m_groupId));
    if (!group.get())
        return;
    int position = m_index;
    for (const FixOrGroupKey& key : m_keys) {
        group->insertMember(key, position);
        if (position != -1)
            ++position;
        if (key.kind() == FixOrGroupKey::Group)
            UsageTracker::addReference(groupKind, key.id(), groupKind, std::uint32_t(m_groupId));
    }
    afterGroupContentsChange(std::uint32_t(m_groupId), m_rebuilds);
}

void InsertKeysIntoGroupCommand::doUndo()
{
    auto group = Archive::editObject<Group>(Archive::ObjectId(m_groupId));
    if (!group.get())
        return;
    for (const FixOrGroupKey& key : m_keys) {
        group->removeMember(key);
        if (key.kind() == FixOrGroupKey::Group)
            UsageTracker::removeReference(groupKind, key.id(), groupKind, std::uint32_t(m_groupId));
    }
    afterGroupContentsChange(std::uint32_t(m_groupId), m_rebuilds);
}

void InsertKeysIntoGroupCommand::afterCommit()
{
    BuildTask::queueRebuilds(std::as_const(m_rebuilds));
}
