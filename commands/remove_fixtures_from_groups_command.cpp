#include "commands/remove_fixtures_from_groups_command.h"

#include "commands/after_group_contents_change.h"

#include "model/fixture.h"
#include "model/group.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

RemoveFixturesFromGroupsCommand::RemoveFixturesFromGroupsCommand(const bitvector& fixtureIds,
                                                                 TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("RemoveFixturesFromGroupsCommand",
                                                   "Remove fixtures from groups"),
                       engine)
{
    std::vector<FixOrGroupKey> keys;
    for (const std::size_t id : Zelkor::setBitIds(fixtureIds)) {
        if (const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(id)))
            keys.push_back(FixOrGroupKey::fromValue(fixture->packedKey()));
    }
    Archive::ObjectIterator<Group> groups;
    while (groups.next()) {
        if (!groups.get()->isSpaceGroup())
            continue;
        for (const FixOrGroupKey& key : keys) {
            if (groups.get()->containsMember(key))
                m_removals[groups.id()].push_back(key.value());
        }
    }
}

RemoveFixturesFromGroupsCommand::~RemoveFixturesFromGroupsCommand() = default;

bool RemoveFixturesFromGroupsCommand::prepare()
{
    return !m_removals.empty();
}

void RemoveFixturesFromGroupsCommand::doRedo()
{
    step();
}

void RemoveFixturesFromGroupsCommand::doUndo()
{
    step();
}

void RemoveFixturesFromGroupsCommand::step()
{
    recordOrSwap([this] { remove(); });
}

void RemoveFixturesFromGroupsCommand::remove()
{
    for (const auto& [groupId, keys] : m_removals) {
        if (const Archive::ObjectPtr<Group> group = Archive::editObject<Group>(groupId)) {
            for (const std::uint64_t key : keys)
                group->removeMember(FixOrGroupKey::fromValue(key));
        }
        afterGroupContentsChange(groupId, m_rebuilds);
    }
    m_removals.clear();
}

void RemoveFixturesFromGroupsCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
