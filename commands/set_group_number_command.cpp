#include "commands/set_group_number_command.h"

#include "build/build_task.h"
#include "operations/timeline_rebuild_collection.h"

#include "archive/object_iterator.h"

#include <QCoreApplication>

SetGroupNumberCommand::SetGroupNumberCommand(Archive::ObjectId groupId, std::uint32_t number,
                                             QUndoCommand* parent)
    : RenumberObjectsCommand<Group>(
          groupId, number, QCoreApplication::translate("SetGroupNumberCommand", "Set Group Number"),
          parent)
{
}

SetGroupNumberCommand::~SetGroupNumberCommand() = default;

void SetGroupNumberCommand::afterCommit()
{
    RenumberObjectsCommand<Group>::afterCommit();
    BuildTask::queueRebuilds(static_cast<const TimelineBuilder::OperationsMap&>(m_rebuilds));
}

void SetGroupNumberCommand::onObjectRenumbered(Archive::ObjectId groupId)
{
    const auto group = Archive::findObject<Group>(groupId);
    if (!group || !group->isSpaceGroup())
        return;
    const std::uint32_t spaceId = group->getSpaceId();
    // The groups of one space are numbered and played together: rebuild the timelines of each.
    for (Archive::ObjectIterator<Group> groups; groups.next();)
        if (groups.get()->isSpaceGroup() && groups.get()->getSpaceId() == spaceId)
            PendaxOperations::collectTimelineOperations(
                PendaxOperations::rowKeyOfKind(3, groups.id()), m_rebuilds, false);
}
