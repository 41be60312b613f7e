#include "commands/copy_scene_command.h"

#include "commands/operations/scene_operations.h"

#include "operations/capacity_checks.h"
#include "operations/timeline_clean_up.h"

#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

namespace {

std::uint8_t kindOfScene(Archive::ObjectId scene)
{
    const auto source = Archive::ConstObjectPtr<Scene>::find(scene);
    return source ? source->type() : std::uint8_t(Scene::None);
}

} // namespace

CopySceneCommand::CopySceneCommand(Archive::ObjectId sourceScene, const SpaceLocation& location,
                                   TovikAppEngine& engine)
    : AbstractCreateSceneCommand(QCoreApplication::translate("QObject", "Copy Scene"),
                                 kindOfScene(sourceScene), location, engine),
      m_sourceScene(sourceScene)
{
}

CopySceneCommand::~CopySceneCommand() = default;

bool CopySceneCommand::canCreateScene()
{
    if (sceneKind() != Scene::Dynamic && sceneKind() != Scene::Timeline)
        return true;
    const auto source = Archive::ConstObjectPtr<Scene>::find(m_sourceScene);
    if (!source)
        return false;
    const std::uint32_t frameArrays =
        PendaxOperations::countFrameArraysOfTimeline(source->content());
    return frameArrays == 0 || PendaxOperations::checkFrameArrayCapacity(frameArrays);
}

Archive::ObjectId CopySceneCommand::createScene(std::uint8_t, const SpaceLocation& location,
                                                TimelineBuilder::OperationsMap& rebuilds)
{
    return TovikOperations::copyScene(m_sourceScene, location, rebuilds);
}

void CopySceneCommand::onSceneCreation(Archive::ObjectId scene)
{
    postSceneCreated(scene);
}
