#include "commands/set_scene_number_command.h"

#include <QCoreApplication>

SetSceneNumberCommand::SetSceneNumberCommand(Archive::ObjectId sceneId, std::uint32_t number,
                                             QUndoCommand* parent)
    : RenumberObjectsCommand<Scene>(
          sceneId, number, QCoreApplication::translate("QObject", "Set Scene Number"), parent)
{
}

SetSceneNumberCommand::~SetSceneNumberCommand() = default;

std::uint32_t SetSceneNumberCommand::numberOwner(Archive::ObjectId objectId) const
{
    return objectId;
}
