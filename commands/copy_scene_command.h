// "Copy Scene": a copy of a placed scene at another place, with copied content and a number of
// its own (the scene painter's drag with Option held). Refused silently for the off scene or a
// scene that did not exist at construction, and with the frame-array message when the copy of
// a Dynamic or Timeline scene's timeline would need more frame arrays than are free.
#pragma once

#include "commands/abstract_create_scene_command.h"

class CopySceneCommand : public AbstractCreateSceneCommand
{
public:
    CopySceneCommand(Archive::ObjectId sourceScene, const SpaceLocation& location,
                     TovikAppEngine& engine);
    ~CopySceneCommand() override;

    Archive::ObjectId sourceScene() const { return m_sourceScene; }

protected:
    bool canCreateScene() override;
    void onSceneCreation(Archive::ObjectId scene) override;
    Archive::ObjectId createScene(std::uint8_t kind, const SpaceLocation& location,
                                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    Archive::ObjectId m_sourceScene;
};
