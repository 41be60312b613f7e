#include "commands/abstract_create_scene_command.h"

#include "appengine/timeline_element_painter_access.h"
#include "appengine/tovik_selection_manager.h"
#include "operations/capacity_checks.h"

#include "model/programming/scene.h"

#include "zelkor_core/app/selection_manager.h"

namespace {

// The scene array and the id-set size of scenes.
constexpr Archive::ArrayId sceneArray = 48;
constexpr std::size_t sceneBits = 500;

bitvector oneScene(Archive::ObjectId scene)
{
    bitvector set(std::max<std::size_t>(sceneBits, std::size_t(scene) + 1));
    set.set(scene);
    return set;
}

} // namespace

AbstractCreateSceneCommand::AbstractCreateSceneCommand(const QString& text, std::uint8_t kind,
                                                       const SpaceLocation& location,
                                                       TovikAppEngine& engine)
    : TovikUndoCommand(text, engine), m_sceneKind(kind), m_location(location)
{
}

AbstractCreateSceneCommand::~AbstractCreateSceneCommand() = default;

bool AbstractCreateSceneCommand::prepare()
{
    if (!PendaxOperations::checkCapacity(sceneArray, 1))
        return false;
    switch (m_sceneKind) {
    case Scene::Static:
        if (!PendaxOperations::checkStaticSceneCapacity(1))
            return false;
        break;
    case Scene::Dynamic:
    case Scene::Timeline:
        if (!PendaxOperations::checkTimelineCapacity(1))
            return false;
        break;
    default:
        return false;
    }
    return canCreateScene();
}

bool AbstractCreateSceneCommand::canCreateScene()
{
    return true;
}

void AbstractCreateSceneCommand::onSceneCreation(Archive::ObjectId) {}

void AbstractCreateSceneCommand::postSceneCreated(Archive::ObjectId scene) const
{
    postObjectCreated(sceneArray, oneScene(scene));
}

void AbstractCreateSceneCommand::doRedo()
{
    execute();
}

void AbstractCreateSceneCommand::doUndo()
{
    execute();
}

void AbstractCreateSceneCommand::execute()
{
    recordOrSwap([this] { m_createdScene = createScene(m_sceneKind, m_location, m_rebuilds); });
}

void AbstractCreateSceneCommand::beforeExecute()
{
    if (state != 1 || m_createdScene == Archive::INVALID_OBJECT)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectScene(m_createdScene, SelectionManager::Deselect);
    TimelineElementPainterAccess::notifyScenesForgotten(engine, oneScene(m_createdScene));
}

void AbstractCreateSceneCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
    if (state != 0 || m_createdScene == Archive::INVALID_OBJECT)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectScene(m_createdScene, SelectionManager::ClearAndSelect);
    onSceneCreation(m_createdScene);
}

void AbstractCreateSceneCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A failed first execution was rolled back: the scene does not exist.
    if (state == 0) {
        m_createdScene = Archive::INVALID_OBJECT;
        m_rebuilds.clear();
    }
}
