// "Set Scene Number": renumbers one scene; the usage record files each scene number under the
// scene itself. Pushed by the scene property model.
#pragma once

#include "commands/renumber_objects_command.h"

#include "model/programming/scene.h"

class SetSceneNumberCommand : public RenumberObjectsCommand<Scene>
{
public:
    SetSceneNumberCommand(Archive::ObjectId sceneId, std::uint32_t number,
                          QUndoCommand* parent = nullptr);
    ~SetSceneNumberCommand() override;

protected:
    std::uint32_t numberOwner(Archive::ObjectId objectId) const override;
};
