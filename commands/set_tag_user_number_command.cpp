#include "commands/set_tag_user_number_command.h"

#include <QCoreApplication>

SetTagUserNumberCommand::SetTagUserNumberCommand(Archive::ObjectId tagId, std::uint32_t number,
                                                 QUndoCommand* parent)
    : RenumberObjectsCommand<Tag>(tagId, number,
                                  QCoreApplication::translate("QObject", "Set Tag Number"), parent)
{
}

SetTagUserNumberCommand::~SetTagUserNumberCommand() = default;

std::uint32_t SetTagUserNumberCommand::numberOwner(Archive::ObjectId tagId) const
{
    return UsageTracker::getTagSetForTag(tagId);
}
