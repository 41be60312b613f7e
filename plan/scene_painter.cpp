#include "plan/scene_painter.h"

#include "plan/painter_drag.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_item_provider.h"
#include "plan/tovik_plan_scene.h"

#include "commands/copy_scene_command.h"
#include "commands/create_scene_command.h"
#include "commands/set_scene_position_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/util/scene_type_mime_data.h"

#include "appengine/geometry_cache.h"
#include "appengine/scene_painter_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "operations/space_hierarchy.h"

#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

namespace {

constexpr std::uint8_t scenesContext = 4;
constexpr Archive::ArrayId sceneSelectionArray = 48;

bool isPlaceableSceneType(std::uint8_t type)
{
    return type <= Scene::Timeline;
}

template <class Command>
void pushScenePainterCommand(TovikAppEngine& engine, std::unique_ptr<Command> command)
{
    if (TovikUndoManager* manager = engineUndoManager(engine))
        manager->push(command);
}

} // namespace

ScenePainter::ScenePainter(TovikAppEngine& engine)
    : ItemPainter(engine, nullptr, &m_preview), m_preview(engine)
{
    m_preview.setVisible(false);
    m_preview.setData(planPreviewItemKey, true);
    updateTexts();
}

ScenePainter::~ScenePainter()
{
    placePreview(false);
}

void ScenePainter::attach()
{
    // The state machine is built after this member: the painter attaches at the first start.
    if (m_attached)
        return;
    TovikStateMachine& machine = engine().stateMachine();
    if (!machine.scenePainter())
        return;
    m_attached = true;
    attachState(machine.scenePainter());
    machine.scenePainter()->setToolStateText(&m_texts);
}

void ScenePainter::setSceneType(std::uint8_t type)
{
    if (type != noSceneType && !isPlaceableSceneType(type))
        return;
    if (type == m_sceneType)
        return;
    attach();
    m_sceneType = type;
    m_preview.setPreviewType(type);
    updateTitle();
    if (type == noSceneType) {
        placePreview(false);
        engine().stateMachine().postEvent(new DeactivateScenePainterEvent);
    } else {
        placePreview(true);
        if (TovikSelectionManager* selection = engineSelectionManager(engine()))
            selection->clearSelection(sceneSelectionArray);
        engine().contextManager().setContext(scenesContext);
        engine().stateMachine().postEvent(new ActivateScenePainterEvent);
    }
    emit sceneTypeChanged(type);
}

void ScenePainter::startDrag(std::uint8_t type, QObject* dragSource)
{
    if (!isPlaceableSceneType(type))
        return;
    setSceneType(type);
    const bool lasted = execPainterDrag(engine(), new SceneTypeMimeData(type), Qt::CopyAction,
                                        dragSource, m_dragHooks);
    if (lasted)
        setSceneType(noSceneType);
}

void ScenePainter::startMoving(Archive::ObjectId id, const QPointF& point,
                               Qt::KeyboardModifiers modifiers)
{
    attach();
    m_movingSceneId = id;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(id);
    if (!scene) {
        finishMoving();
        return;
    }
    m_movingSceneSpace = scene->location().spaceId;
    m_preview.setPreviewType(scene->type());
    placePreview(true);
    trackPointer(point, modifiers);
    engine().stateMachine().postEvent(new StartMovingScenesEvent);
}

void ScenePainter::updateTexts()
{
    updateTitle();
    m_texts.setTipText(tr("Click on the canvas to create a scene. Ctrl+click to create multiple "
                          "scenes. Press Escape to cancel."));
}

void ScenePainter::updateTitle()
{
    m_texts.setTitleText(tr("Adding %1 scenes").arg(Scene::typeName(m_sceneType).toLower()));
}

void ScenePainter::finishMoving()
{
    m_movingSceneId = Archive::INVALID_OBJECT;
    m_movingSceneSpace = Archive::INVALID_OBJECT;
    m_preview.setPreviewType(noSceneType);
    placePreview(false);
    engine().stateMachine().postEvent(new FinishMovingScenesEvent);
}

bool ScenePainter::canDrop() const
{
    if (!hasSpace() || m_movingSceneSpace == Archive::INVALID_OBJECT)
        return false;
    return PendaxOperations::isSpaceWithin(m_movingSceneSpace, std::uint32_t(currentSpaceId()),
                                           false);
}

void ScenePainter::applySpaceColour(std::uint32_t colour)
{
    m_preview.setSpaceColour(colour);
}

void ScenePainter::createAt(const SpaceLocation& location, bool finishAfterCreate)
{
    if (isPlaceableSceneType(m_sceneType))
        pushScenePainterCommand(engine(), std::make_unique<CreateSceneCommand>(
                                              m_sceneType, location, finishAfterCreate, engine()));
}

SpaceLocation ScenePainter::inMovingSpace(const SpaceLocation& location) const
{
    GeometryCache* geometry = engineGeometryCache(engine());
    return geometry ? geometry->remapLocation(location, m_movingSceneSpace) : location;
}

void ScenePainter::copyTo(const SpaceLocation& location)
{
    if (m_movingSceneId != Archive::INVALID_OBJECT)
        pushScenePainterCommand(engine(), std::make_unique<CopySceneCommand>(
                                              m_movingSceneId, inMovingSpace(location), engine()));
}

void ScenePainter::moveTo(const SpaceLocation& location)
{
    if (m_movingSceneId == Archive::INVALID_OBJECT)
        return;
    SetScenePositionCommand::Targets targets{
        {std::uint32_t(m_movingSceneId), inMovingSpace(location).position}};
    pushScenePainterCommand(engine(),
                            std::make_unique<SetScenePositionCommand>(std::move(targets)));
}

void ScenePainter::finish()
{
    // A move runs with no type armed: only its own end leaves the move state.
    if (m_movingSceneId != Archive::INVALID_OBJECT)
        finishMoving();
    setSceneType(noSceneType);
}

void ScenePainter::detach(int)
{
    // The plan scene goes with the project; the preview must not go with it.
    placePreview(false);
}

void ScenePainter::retranslate()
{
    updateTexts();
}
