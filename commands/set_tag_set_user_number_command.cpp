#include "commands/set_tag_set_user_number_command.h"

#include <QCoreApplication>

SetTagSetUserNumberCommand::SetTagSetUserNumberCommand(Archive::ObjectId tagSetId,
                                                       std::uint32_t number, QUndoCommand* parent)
    : RenumberObjectsCommand<TagSet>(
          tagSetId, number, QCoreApplication::translate("QObject", "Set Tag Set Number"), parent)
{
}

SetTagSetUserNumberCommand::~SetTagSetUserNumberCommand() = default;
