#include "commands/remove_keys_from_group_command.h"

#include "commands/after_group_contents_change.h"

#include "build/build_task.h"

#include "appengine/usage_tracker.h"

#include "model/group.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr std::uint32_t nestedGroupKind = 5;

} // namespace

RemoveKeysFromGroupCommand::RemoveKeysFromGroupCommand(int groupId,
                                                       const std::list<FixOrGroupKey>& keys,
                                                       QUndoCommand* parent)
    : ArchiveCommand(
          QCoreApplication::translate("RemoveKeysFromGroupCommand", "Edit Group Contents"), parent),
      m_groupId(groupId)
{
    const auto group = Archive::findObject<Group>(Archive::ObjectId(groupId));
    if (!group || (group->kind() != Group::Ordinary && group->kind() != Group::Space))
        return;
    for (const FixOrGroupKey& key : keys) {
        const bool listed =
            std::any_of(m_entries.begin(), m_entries.end(),
                        [&key](const std::pair<FixOrGroupKey, int>& e) { return e.first == key; });
        if (!listed && group->containsMember(key))
            m_entries.emplace_back(key, -1);
    }
}

RemoveKeysFromGroupCommand::~RemoveKeysFromGroupCommand() = default;

bool RemoveKeysFromGroupCommand::prepare()
{
    return !m_entries.empty();
}

void RemoveKeysFromGroupCommand::doRedo()
{
    auto group = Archive::editObject<Group>(Archive::ObjectId(m_groupId));
    if (!group.get())
        return;
    for (auto& [key, index] : m_entries) {
        index = group->removeMember(key);
        if (key.kind() == FixOrGroupKey::Group)
            UsageTracker::removeReference(nestedGroupKind, key.id(), nestedGroupKind,
                                          std::uint32_t(m_groupId));
    }
    afterGroupContentsChange(std::uint32_t(m_groupId), m_rebuilds);
}

void RemoveKeysFromGroupCommand::doUndo()
{
    auto group = Archive::editObject<Group>(Archive::ObjectId(m_groupId));
    if (!group.get())
        return;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        group->insertMember(entry->first, entry->second);
        if (entry->first.kind() == FixOrGroupKey::Group)
            UsageTracker::addReference(nestedGroupKind, entry->first.id(), nestedGroupKind,
                                       std::uint32_t(m_groupId));
    }
    afterGroupContentsChange(std::uint32_t(m_groupId), m_rebuilds);
}

void RemoveKeysFromGroupCommand::afterCommit()
{
    BuildTask::queueRebuilds(std::as_const(m_rebuilds));
}
