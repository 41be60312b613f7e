// TovikPlanScene's interaction: its states from 128 up follow the UI state machine's painters
// and editors, and mouse, keys and paint requests go to the tool that the state names, or to
// the selection handler in the idle state.
#include "plan/tovik_plan_scene.h"

#include "plan/array_creation_tool.h"
#include "plan/canvas_tools.h"
#include "plan/fixture_order_items.h"
#include "plan/scene_editing.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene_item.h"
#include "plan/tovik_plan_space_edit_handle.h"
#include "plan/tovik_plan_space_item.h"
#include "plan/tovik_plan_station_item.h"
#include "plan/vertex_handle.h"

#include "widgets/style_engine_services.h"
#include "widgets/tovik_length_strategy.h"

#include "commands/canvas_nudge_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/engine_service.h"
#include "appengine/fixture_array_painter_state.h"
#include "appengine/fixture_order_state.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/geometry_cache.h"
#include "appengine/item_under_mouse.h"
#include "appengine/scene_editor_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_simulation_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture_instance.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/graphics_scene_enter_event.h"
#include "zelkor_widgets/graphics_scene_leave_event.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

constexpr int fixturePropertyModelMember = 38;
constexpr int removeFromCanvasAction = 17;
constexpr int rubberBandDragging = 2;

bool isMoveState(int state)
{
    return state == TovikPlanScene::MovingFixtures || state == TovikPlanScene::MovingScene ||
           state == TovikPlanScene::MovingStation;
}

FixturePainterCanvasTool* fixturePainter(const TovikAppEngine& engine)
{
    return FixturePainterCanvasTool::of(engine);
}

ItemPainterCanvasTool* scenePainter(const TovikAppEngine& engine)
{
    return ItemPainterCanvasTool::of(engine, ItemPainterCanvasTool::sceneMember);
}

ItemPainterCanvasTool* stationPainter(const TovikAppEngine& engine)
{
    return ItemPainterCanvasTool::of(engine, ItemPainterCanvasTool::stationMember);
}

QAbstractState* stateNamed(const TovikAppEngine& engine, const char* name)
{
    return engine.stateMachine().findChild<QAbstractState*>(QString::fromLatin1(name));
}

bool isStateActive(const TovikAppEngine& engine, const char* name)
{
    const QAbstractState* state = stateNamed(engine, name);
    return state && state->active();
}

// The drag format the canvas takes in an interaction state; null in the other states.
const char* dropFormatOf(int state)
{
    switch (state) {
    case TovikPlanScene::PlacingFixture:
        return "application/x-com-velorancontrols-tessaro-fixturetype";
    case TovikPlanScene::MovingFixtures:
        return "application/x-com-velorancontrols-tessaro-fixtureinstanceselection";
    case TovikPlanScene::PlacingScene:
        return "application/x-com-velorancontrols-tessaro-scenetype";
    case TovikPlanScene::PlacingStation:
        return "application/x-com-velorancontrols-tessaro-stationtype";
    default:
        return nullptr;
    }
}

} // namespace

// ---- UI states ----

void TovikPlanScene::followState(QAbstractState* state, int enteredState, int exitedState)
{
    if (!state)
        return;
    QObject::connect(state, &QAbstractState::entered, this,
                     [this, enteredState] { setInteractionState(enteredState); });
    if (exitedState >= 0)
        QObject::connect(state, &QAbstractState::exited, this,
                         [this, exitedState] { setInteractionState(exitedState); });
}

void TovikPlanScene::connectModeStates()
{
    TovikStateMachine& machine = m_engine.stateMachine();
    followState(machine.select(), Select, -1);
    followState(machine.singleFixturePainter(), PlacingFixture, Select);
    followState(machine.fixtureArrayPainter(), PaintingArray, -1);
    followState(machine.endingArrayPainterState(), EndingArray, -1);
    followState(stateNamed(m_engine, "ScenePainter"), PlacingScene, Select);
    followState(stateNamed(m_engine, "SpacePainter"), SpacePainterWaiting, Select);
    followState(machine.rectangleSpacePainter(), DrawingSpace, SpacePainterWaiting);
    followState(stateNamed(m_engine, "FreeformSpacePainter"), DrawingSpace, SpacePainterWaiting);
    followState(stateNamed(m_engine, "StationPainter"), PlacingStation, Select);
    for (const char* name : {"EditSpaceFixtureSampler", "EditSceneFixtureSampler"}) {
        QAbstractState* sampler = stateNamed(m_engine, name);
        followState(sampler, Sampling, Select);
        if (!sampler)
            continue;
        QObject::connect(sampler, &QAbstractState::entered, this,
                         [this] { setSamplerActive(true); });
        QObject::connect(sampler, &QAbstractState::exited, this,
                         [this] { setSamplerActive(false); });
    }
    // Active changes after entered is emitted, so the handles follow activeChanged.
    if (ZelkorState* editing = machine.spaceEditActive())
        QObject::connect(editing, &QAbstractState::activeChanged, this,
                         [this] { m_spaceStore.updateEditHandles(); });
    if (QAbstractState* order = machine.editFixtureOrder()) {
        QObject::connect(order, &QAbstractState::entered, this,
                         [this] { setFixtureOrderShown(true); });
        QObject::connect(order, &QAbstractState::exited, this,
                         [this] { setFixtureOrderShown(false); });
    }
}

void TovikPlanScene::setFixtureOrderShown(bool shown)
{
    m_selectionHandler->setSelectableKinds(shown ? PlanItemKind::Space | PlanItemKind::Fixture
                                                 : PlanItemKind::All);
    EngineService* service = m_engine.service(FixtureOrderCanvasTool::member);
    m_fixtureOrderItems->setEditor(FixtureOrderCanvasTool::of(m_engine),
                                   service ? service->object() : nullptr);
    m_fixtureOrderItems->setActive(shown);
}

void TovikPlanScene::setSamplerActive(bool active)
{
    m_selectionHandler->setSelectableKinds(active ? 0 : PlanItemKind::All);
    invalidate(sceneRect(), QGraphicsScene::ForegroundLayer);
    QObject::disconnect(m_samplerConnection);
    if (!active)
        return;
    EngineService* service = m_engine.service(SamplerCanvasTool::member);
    QObject* sampler = service ? service->object() : nullptr;
    if (sampler && sampler->metaObject()->indexOfSignal("invalidated(QRectF)") >= 0)
        m_samplerConnection = QObject::connect(sampler, SIGNAL(invalidated(QRectF)), this,
                                               SLOT(invalidateForeground(QRectF)));
}

void TovikPlanScene::onSpaceDragEnded()
{
    const int state = interactionState();
    if (state == SpacePressed || state == MovingSpaces)
        setInteractionState(Select);
}

void TovikPlanScene::invalidateForeground(const QRectF& rect)
{
    invalidate(rect, QGraphicsScene::ForegroundLayer);
}

// The kinds a click may pick follow the edited scene's type.
void TovikPlanScene::onCurrentSceneChanged()
{
    const std::uint8_t type = SceneEditing::currentSceneType(SceneEditing::editor(m_engine));
    unsigned kinds = 0;
    if (type == SceneEditing::noScene)
        kinds = PlanItemKind::All;
    else if (type == 0 || type == 1)
        kinds = PlanItemKind::Space | PlanItemKind::Fixture | PlanItemKind::Scene;
    m_selectionHandler->setSelectableKinds(kinds);
    // The edit's own simulation lights the edited scene's fixtures.
    m_fixtureStore.setSceneEditMode(type != SceneEditing::noScene && type != 3);
}

void TovikPlanScene::interactionStateChanged(int oldState, int newState)
{
    if (newState == rubberBandDragging) {
        m_selectionHandler->clearPendingClick();
    } else {
        if (oldState == rubberBandDragging)
            m_selectionHandler->resetRubberBand();
        if (newState == PlacingFixture || newState == MovingFixtures ||
            newState == PlacingStation || newState == MovingSpaces || newState == MovingScene ||
            newState == MovingStation)
            m_selectionHandler->clearPendingClick();
    }
    if (isMoveState(newState) != isMoveState(oldState)) {
        const auto mode = isMoveState(newState) ? QGraphicsView::FullViewportUpdate
                                                : QGraphicsView::MinimalViewportUpdate;
        for (QGraphicsView* view : views())
            view->setViewportUpdateMode(mode);
    }
    updateCursor();
}

void TovikPlanScene::updateCursor()
{
    switch (interactionState()) {
    case PlacingFixture: {
        QPointF placement;
        FixturePainterCanvasTool* painter = fixturePainter(m_engine);
        if (painter && painter->pendingPlacement(placement))
            unsetCursor();
        else
            setCursor(Qt::ForbiddenCursor);
        break;
    }
    case Sampling:
        if (SamplerCanvasTool* sampler = SamplerCanvasTool::of(m_engine))
            setCursor(sampler->cursor());
        else
            unsetCursor();
        break;
    case MovingSpaces: {
        SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine);
        setCursor(editor && editor->isDragging() && editor->isDropAllowed() ? Qt::DragMoveCursor
                                                                            : Qt::ForbiddenCursor);
        break;
    }
    case MovingScene:
    case MovingStation:
        setCursor(m_moveCursor);
        break;
    case DraggingHandle:
        if (m_editHandle && m_editHandle->isDragAccepted())
            setCursor(m_editHandle->cursor());
        else
            setCursor(Qt::ForbiddenCursor);
        break;
    default:
        // The space edit handles bring their own cursors.
        unsetCursor();
        break;
    }
}

// ---- Operations ----

bool TovikPlanScene::cancelOperation()
{
    const int state = interactionState();
    if (state < SpacePressed || state > MovingStation)
        return false;
    switch (state) {
    case SpacePressed:
    case MovingSpaces: {
        SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine);
        if (editor && editor->cancelDrag()) {
            // The editor's dragEnded brings the state back; without a listener do it here.
            setInteractionState(Select);
            return true;
        }
        if (state == MovingSpaces)
            return false;
        break;
    }
    case DraggingHandle:
    case OverSpaceOutline:
        if (m_editHandle)
            m_editHandle->cancelDrag();
        forgetEditHandle();
        break;
    case ScenePressed:
    case MovingScene:
        if (ItemPainterCanvasTool* painter = scenePainter(m_engine);
            painter && state == MovingScene)
            painter->finish();
        forgetPressedItem();
        break;
    case StationPressed:
    case MovingStation:
        if (ItemPainterCanvasTool* painter = stationPainter(m_engine);
            painter && state == MovingStation)
            painter->finish();
        forgetPressedItem();
        break;
    default:
        break;
    }
    setInteractionState(Select);
    return true;
}

void TovikPlanScene::postStateEvent(QEvent* event)
{
    m_engine.stateMachine().postEvent(event);
}

void TovikPlanScene::startArrayPainting()
{
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    const Archive::ObjectId space = selection ? selection->activeSpace() : Archive::INVALID_OBJECT;
    if (selection)
        selection->clearSelection(2);
    postStateEvent(new ActivateFixtureArrayPainterEvent);
    m_arrayTool->start(space);
}

void TovikPlanScene::completeArrayPainting()
{
    postStateEvent(new CompleteArrayPaintingEvent);
}

QTransform TovikPlanScene::viewTransform(QGraphicsSceneMouseEvent* event)
{
    QWidget* viewport = event ? event->widget() : nullptr;
    auto* view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
    return view ? view->viewportTransform() : QTransform();
}

double TovikPlanScene::viewScale(QGraphicsSceneMouseEvent* event)
{
    return viewTransform(event).m11();
}

void TovikPlanScene::forgetPressedItem()
{
    if (m_pressedItem && m_pressedItem->type() != TovikPlanFixtureItem::Type)
        static_cast<TovikPlanItem*>(m_pressedItem)->setDimmed(false);
    m_pressedItem = nullptr;
}

bool TovikPlanScene::pastDragThreshold(QGraphicsSceneMouseEvent* event) const
{
    return (event->buttons() & Qt::LeftButton) &&
           (event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton)).manhattanLength() >=
               QApplication::startDragDistance();
}

// ---- Mouse ----

void TovikPlanScene::mousePress(QGraphicsSceneMouseEvent* event, int clickCount)
{
    if (event->button() == Qt::RightButton) {
        postStateEvent(new ExitPainterEvent);
        flushQueuedCalls(&m_engine.stateMachine());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int state = interactionState();
    if (!sceneRect().contains(event->scenePos()) && state != PaintingArray && state != Sampling)
        return;
    if (clickCount == 2 && handleDoubleClick(event)) {
        event->accept();
        return;
    }
    m_buttonDownScenePos = event->scenePos();
    switch (state) {
    case Select:
        if (!pressEditHandle(event))
            pressIdle(event);
        break;
    case OverSpaceOutline:
        tryAddSpaceVertex(event);
        event->accept();
        break;
    case PaintingArray:
        m_arrayTool->mousePress(event);
        break;
    case EndingArray:
        completeArrayPainting();
        event->accept();
        break;
    case PlacingScene:
        if (ItemPainterCanvasTool* painter = scenePainter(m_engine))
            painter->click(snapPoint(event->scenePos(), event->modifiers()), event->modifiers());
        event->accept();
        break;
    case SpacePainterWaiting:
        m_selectionHandler->pickActiveSpace(event->scenePos());
        setInteractionState(SpacePainterPressed);
        event->accept();
        break;
    case PlacingStation:
        if (ItemPainterCanvasTool* painter = stationPainter(m_engine))
            painter->click(event->scenePos(), event->modifiers());
        event->accept();
        break;
    case Sampling:
        if (SamplerCanvasTool* sampler = SamplerCanvasTool::of(m_engine))
            sampler->press(event);
        break;
    default:
        event->accept();
        break;
    }
}

void TovikPlanScene::pressIdle(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = m_selectionHandler->mousePressed(event);
    if (!item)
        return;
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    auto selectedCount = [selection](Archive::ArrayId kind) {
        return selection ? selection->selectedCount(kind) : 0;
    };
    const bool editingScene =
        SceneEditing::currentSceneType(SceneEditing::editor(m_engine)) != SceneEditing::noScene;
    switch (item->type()) {
    case TovikPlanSpaceItem::Type:
        // The root space (id 0) is the whole plan and never moves: a press on it, selected or
        // not, leaves the drag to the rubber band.
        if (item->isSelected() && static_cast<TovikPlanSpaceItem*>(item)->objectId() != 0) {
            event->accept();
            setInteractionState(SpacePressed);
        }
        break;
    case TovikPlanSceneItem::Type:
        m_pressedItem = item;
        event->accept();
        if (item->isSelected() && selectedCount(48) == 1)
            setInteractionState(ScenePressed);
        break;
    case TovikPlanFixtureItem::Type:
        event->accept();
        if (item->isSelected() && !editingScene && !isStateActive(m_engine, "EditFixtureOrder")) {
            m_pressedItem = item;
            setInteractionState(FixturePressed);
        }
        break;
    case TovikPlanStationItem::Type:
        event->accept();
        if (editingScene)
            break;
        m_pressedItem = item;
        if (item->isSelected() && selectedCount(50) == 1)
            setInteractionState(StationPressed);
        break;
    default:
        break;
    }
}

bool TovikPlanScene::pressEditHandle(QGraphicsSceneMouseEvent* event)
{
    auto* handle = dynamic_cast<TovikPlanSpaceEditHandle*>(itemAt(event, PlanItemKind::EditHandle));
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (!handle || !geometry)
        return false;
    m_editHandle = handle;
    handle->beginDrag(event->scenePos(), *geometry, false);
    setInteractionState(DraggingHandle);
    event->accept();
    return true;
}

void TovikPlanScene::forgetEditHandle()
{
    m_editHandle = nullptr;
}

void TovikPlanScene::tryAddSpaceVertex(QGraphicsSceneMouseEvent* event)
{
    SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine);
    if (!editor || !updateVertexInsertion(event)) {
        setInteractionState(Select);
        return;
    }
    editor->tryAddVertex([this](VertexHandle* handle) {
        m_editHandle = handle;
        setInteractionState(handle ? DraggingHandle : Select);
    });
    if (interactionState() != DraggingHandle)
        setInteractionState(Select);
}

bool TovikPlanScene::updateVertexInsertion(QGraphicsSceneMouseEvent* event)
{
    const ZelkorState* editing = m_engine.stateMachine().spaceEditActive();
    SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine);
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!editing || !editing->active() || !editor || !selection)
        return false;
    return editor->findInsertionPoint(event->scenePos(), spaceItems(selection->selection(45)),
                                      viewScale(event));
}

void TovikPlanScene::refreshSpaces(const bitvector& spaceIds)
{
    for (TovikPlanSpaceItem* item : spaceItems(spaceIds))
        item->updatePosition();
    for (AbstractTovikPlanItem* item : itemsInSpaces(spaceIds))
        item->updatePosition();
}

bool TovikPlanScene::handleDoubleClick(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = itemAt(event, PlanItemKind::All);
    if (!item)
        return false;
    switch (item->type()) {
    case TovikPlanSpaceItem::Type:
        fitInView(item);
        return true;
    case TovikPlanSceneItem::Type:
        if (SceneEditorAccess* editor = SceneEditing::editor(m_engine))
            editor->setCurrentScene(int(static_cast<TovikPlanSceneItem*>(item)->objectId()));
        return true;
    case TovikPlanFixtureItem::Type: {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(
            static_cast<TovikPlanFixtureItem*>(item)->objectId());
        if (instance)
            fitInView(instance->getSpaceId());
        return true;
    }
    case TovikPlanStationItem::Type:
        if (StationSimulationAccess* stations = StationSimulationAccess::of(m_engine))
            stations->openStation(int(static_cast<TovikPlanStationItem*>(item)->objectId()));
        return true;
    default:
        return false;
    }
}

void TovikPlanScene::mouseMove(QGraphicsSceneMouseEvent* event)
{
    const QPointF at = event->scenePos();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (interactionState()) {
    case PlacingFixture: {
        FixturePainterCanvasTool* painter = fixturePainter(m_engine);
        if (painter && !(event->buttons() & Qt::LeftButton))
            painter->movePreview(at, modifiers);
        QPointF placement;
        if (painter && pastDragThreshold(event) && painter->pendingPlacement(placement) &&
            m_selectionHandler->pickActiveSpace(placement)) {
            startArrayPainting();
            return;
        }
        updateCursor();
        break;
    }
    case FixturePressed:
        if (!pastDragThreshold(event))
            break;
        if (TovikSelectionManager* selection = engineSelectionManager(m_engine);
            selection && selection->selectedCount(4) > 0 && fixturePainter(m_engine)) {
            setInteractionState(MovingFixtures);
            const QPointF from = m_pressedItem ? m_pressedItem->scenePos() : m_buttonDownScenePos;
            fixturePainter(m_engine)->moveDrag(from, this);
        }
        m_pressedItem = nullptr;
        setInteractionState(Select);
        break;
    case PaintingArray:
        m_arrayTool->mouseMove(event);
        break;
    case EndingArray:
        if (FixturePainterCanvasTool* painter = fixturePainter(m_engine))
            painter->movePreview(at, modifiers);
        break;
    case PlacingScene:
    case MovingScene:
        if (ItemPainterCanvasTool* painter = scenePainter(m_engine))
            painter->movePreview(snapPoint(at, modifiers), modifiers);
        break;
    case PlacingStation:
    case MovingStation:
        if (ItemPainterCanvasTool* painter = stationPainter(m_engine))
            painter->movePreview(snapPoint(at, modifiers), modifiers);
        break;
    case SpacePainterWaiting:
    case DrawingSpace:
        if (SpacePainterCanvasTool* painter = SpacePainterCanvasTool::of(m_engine))
            painter->hover(event);
        break;
    case SpacePainterPressed:
        if (SpacePainterCanvasTool* painter = SpacePainterCanvasTool::of(m_engine);
            painter && pastDragThreshold(event))
            painter->beginDrawing(event,
                                  snapPoint(event->buttonDownScenePos(Qt::LeftButton), modifiers));
        break;
    case Sampling:
        if (SamplerCanvasTool* sampler = SamplerCanvasTool::of(m_engine))
            sampler->move(event);
        updateCursor();
        break;
    case SpacePressed:
        if (SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine);
            editor && pastDragThreshold(event)) {
            TovikSelectionManager* selection = engineSelectionManager(m_engine);
            editor->startDrag(selection ? selection->selection(45) : bitvector(),
                              m_buttonDownScenePos);
            setInteractionState(MovingSpaces);
        }
        break;
    case MovingSpaces:
        if (SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine))
            editor->dragTo(at, modifiers);
        updateCursor();
        break;
    case ScenePressed:
    case StationPressed:
        if (pastDragThreshold(event))
            startItemMove(event, interactionState() == ScenePressed);
        break;
    case DraggingHandle:
        if (GeometryCache* geometry = engineGeometryCache(m_engine); geometry && m_editHandle)
            m_editHandle->dragMove(at, modifiers, *geometry, viewScale(event));
        updateCursor();
        break;
    default:
        trackHover(event);
        if (interactionState() == Select || interactionState() == OverSpaceOutline) {
            const bool insertion = updateVertexInsertion(event);
            if (insertion != (interactionState() == OverSpaceOutline))
                setInteractionState(insertion ? OverSpaceOutline : Select);
        }
        break;
    }
}

void TovikPlanScene::startItemMove(QGraphicsSceneMouseEvent* event, bool scene)
{
    ItemPainterCanvasTool* painter = scene ? scenePainter(m_engine) : stationPainter(m_engine);
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    const bitvector& selected = selection ? selection->selection(scene ? 48 : 50) : bitvector();
    const std::size_t first = selected.find_first();
    if (m_pressedItem)
        static_cast<TovikPlanItem*>(m_pressedItem)->setDimmed(true);
    if (painter && first != bitvector::npos)
        painter->startMoving(Archive::ObjectId(first), m_buttonDownScenePos, event->modifiers());
    setInteractionState(scene ? MovingScene : MovingStation);
    updateMoveCursor(event->modifiers());
}

void TovikPlanScene::updateMoveCursor(Qt::KeyboardModifiers modifiers)
{
    // The painters copy a moved scene or device when Option (Alt) is held at the drop; while
    // copying the original stays opaque.
    const bool copying = modifiers & Qt::AltModifier;
    if (m_pressedItem && m_pressedItem->type() != TovikPlanFixtureItem::Type)
        static_cast<TovikPlanItem*>(m_pressedItem)->setDimmed(!copying);
    const int state = interactionState();
    if (state != MovingScene && state != MovingStation)
        return;
    m_moveCursor = copying ? Qt::DragCopyCursor : Qt::DragMoveCursor;
    updateCursor();
}

void TovikPlanScene::trackHover(QGraphicsSceneMouseEvent* event)
{
    ItemUnderMouse* hover = engineItemUnderMouse(m_engine);
    if (!hover)
        return;
    QGraphicsItem* item = itemAt(event, PlanItemKind::Space | PlanItemKind::Fixture |
                                            PlanItemKind::Scene | PlanItemKind::Station);
    if (!item) {
        hover->clear();
    } else if (item->type() == TovikPlanSpaceItem::Type) {
        hover->setSpace(int(static_cast<TovikPlanSpaceItem*>(item)->objectId()));
    } else if (item->type() == TovikPlanSceneItem::Type) {
        hover->setScene(int(static_cast<TovikPlanSceneItem*>(item)->objectId()));
    } else if (item->type() == TovikPlanFixtureItem::Type) {
        hover->setFixture(int(static_cast<TovikPlanFixtureItem*>(item)->fixtureId()));
    } else {
        hover->setStation(int(static_cast<TovikPlanStationItem*>(item)->objectId()));
    }
    updateCursor();
}

void TovikPlanScene::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_selectionHandler->mouseReleased();
    const QPointF at = event->scenePos();
    switch (interactionState()) {
    case PlacingFixture:
        if (FixturePainterCanvasTool* painter = fixturePainter(m_engine))
            painter->commitPendingPlacement();
        break;
    case FixturePressed:
    case SpacePressed:
        m_pressedItem = nullptr;
        setInteractionState(Select);
        break;
    case PaintingArray:
        m_arrayTool->mouseRelease(event);
        break;
    case EndingArray:
        completeArrayPainting();
        break;
    case SpacePainterPressed:
        if (SpacePainterCanvasTool* painter = SpacePainterCanvasTool::of(m_engine))
            painter->releaseRectangle(event);
        break;
    case DrawingSpace:
        if (SpacePainterCanvasTool* painter = SpacePainterCanvasTool::of(m_engine))
            painter->releaseFreeform(event);
        break;
    case Sampling:
        if (SamplerCanvasTool* sampler = SamplerCanvasTool::of(m_engine))
            sampler->release(event);
        updateCursor();
        break;
    case MovingSpaces:
        if (SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine))
            editor->endDrag(at, event->modifiers());
        setInteractionState(Select);
        break;
    case ScenePressed:
    case StationPressed:
        forgetPressedItem();
        setInteractionState(Select);
        break;
    case DraggingHandle: {
        // The commit may rebuild the space's handles: the handle is not used after endDrag.
        TovikPlanSpaceEditHandle* handle = m_editHandle;
        forgetEditHandle();
        if (handle)
            handle->endDrag(at, event->modifiers(), m_engine, viewScale(event));
        setInteractionState(Select);
        break;
    }
    case MovingScene:
    case MovingStation: {
        ItemPainterCanvasTool* painter =
            interactionState() == MovingScene ? scenePainter(m_engine) : stationPainter(m_engine);
        if (painter)
            painter->release(at, event->modifiers());
        forgetPressedItem();
        setInteractionState(Select);
        break;
    }
    default:
        break;
    }
}

bool TovikPlanScene::contextMenu(QGraphicsSceneContextMenuEvent*)
{
    return interactionState() != Select;
}

void TovikPlanScene::rubberBandSelect(const QPointF& from, const QPointF& to,
                                      Qt::KeyboardModifiers modifiers, int phase)
{
    m_selectionHandler->rubberBandSelect(from, to, modifiers, phase);
}

void TovikPlanScene::selectAll()
{
    const QAbstractState* select = m_engine.stateMachine().select();
    if (interactionState() != Select || !select || !select->active())
        return;
    // One band drawn and released over everything, items off the canvas included.
    const QRectF all = sceneRect() | itemsBoundingRect();
    m_selectionHandler->rubberBandSelect(all.topLeft(), all.bottomRight(), Qt::NoModifier, 0);
    m_selectionHandler->rubberBandSelect(all.topLeft(), all.bottomRight(), Qt::NoModifier, 1);
    m_selectionHandler->resetRubberBand();
}

// ---- Nudging ----

bool TovikPlanScene::nudgeSelection(const QPointF& offset)
{
    const QAbstractState* select = m_engine.stateMachine().select();
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!select || !select->active() || !selection)
        return false;
    for (const int kind : {4, 48, 50}) {
        const auto arrayId = static_cast<Archive::ArrayId>(kind);
        if (!selection->isSelected(arrayId, Archive::INVALID_OBJECT))
            continue;
        std::unique_ptr<ArchiveCommand> command =
            CanvasNudgeCommands::make(kind, m_engine, selection->selection(arrayId), offset);
        if (!command)
            return false;
        // A refused command leaves the objects where they are; the key is still used.
        if (TovikUndoManager* undo = engineUndoManager(m_engine))
            undo->push(command);
        return true;
    }
    return false;
}

double TovikPlanScene::nudgeStep(Qt::KeyboardModifiers modifiers)
{
    if (gridStyle() != NoGrid && !(modifiers & nudgeModifier()))
        return gridSpacing();
    const TovikLengthStrategy* lengths = engineLengthStrategy(m_engine);
    switch (lengths ? lengths->unit() : Zelkor::LengthUnit::Millimeters) {
    case Zelkor::LengthUnit::None:
    case Zelkor::LengthUnit::Centimeters:
    case Zelkor::LengthUnit::Meters:
        return 10;
    case Zelkor::LengthUnit::Feet:
    case Zelkor::LengthUnit::Inches:
        return 25.4;
    default:
        return 1;
    }
}

// ---- Keys and events ----

void TovikPlanScene::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    const int state = interactionState();
    if (state >= ScenePressed && state <= MovingStation)
        updateMoveCursor(event->modifiers());
    if (event->key() == Qt::Key_Escape && cancelOperation())
        event->accept();
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        TovikSelectionManager* selection = engineSelectionManager(m_engine);
        EngineService* model = m_engine.service(fixturePropertyModelMember);
        auto* properties = model ? dynamic_cast<AbstractPropertyModel*>(model->object()) : nullptr;
        QAction* remove = properties ? properties->action(removeFromCanvasAction) : nullptr;
        if (selection && selection->isSelected(4, Archive::INVALID_OBJECT) && remove &&
            remove->isEnabled()) {
            remove->trigger();
            event->accept();
            return;
        }
    }
    // The base starts by ignoring the event; a cancelled operation keeps it accepted.
    const bool handled = event->isAccepted();
    PlanScene::keyPressEvent(event);
    if (handled)
        event->accept();
}

void TovikPlanScene::keyReleaseEvent(QKeyEvent* event)
{
    const int state = interactionState();
    if (state >= ScenePressed && state <= MovingStation)
        updateMoveCursor(event->modifiers());
    PlanScene::keyReleaseEvent(event);
}

bool TovikPlanScene::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            if (interactionState() == Select)
                key == Qt::Key_Tab ? m_selectionHandler->selectNext()
                                   : m_selectionHandler->selectPrevious();
            event->accept();
            return true;
        }
    }
    const int state = interactionState();
    if (event->type() == GraphicsSceneEnterEvent::type()) {
        const QPointF at = static_cast<GraphicsSceneEnterEvent*>(event)->scenePos();
        const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
        if (state == PlacingFixture) {
            if (FixturePainterCanvasTool* painter = fixturePainter(m_engine))
                painter->movePreview(at, modifiers);
        } else if (state == PlacingScene || state == MovingScene) {
            if (ItemPainterCanvasTool* painter = scenePainter(m_engine))
                painter->movePreview(at, modifiers);
        } else if (state == PlacingStation || state == MovingStation) {
            if (ItemPainterCanvasTool* painter = stationPainter(m_engine))
                painter->movePreview(at, modifiers);
        }
        updateCursor();
    } else if (event->type() == GraphicsSceneLeaveEvent::type()) {
        if (state == Sampling) {
            if (SamplerCanvasTool* sampler = SamplerCanvasTool::of(m_engine))
                sampler->clearHover();
            updateCursor();
        } else if (state == PaintingArray) {
            m_arrayTool->pointerLeft();
        }
        if (FixturePainterCanvasTool* painter = fixturePainter(m_engine))
            painter->showPreview(false);
        for (ItemPainterCanvasTool* painter : {scenePainter(m_engine), stationPainter(m_engine)})
            if (painter)
                painter->showPreview(false);
        if (SpacePainterCanvasTool* painter = SpacePainterCanvasTool::of(m_engine))
            painter->showPreview(false);
        if (SpaceEditorCanvasTool* editor = SpaceEditorCanvasTool::of(m_engine))
            editor->removeInsertionMarker();
        if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
            hover->clear();
    } else if (event->type() == QEvent::GraphicsSceneContextMenu) {
        // An item's context menu runs to its end in here. The pointer went to the menu meanwhile,
        // and no move came to end the item's outline, so it ends now; the next move sets it again.
        const bool handled = PlanScene::event(event);
        if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
            hover->clear();
        return handled;
    }
    return PlanScene::event(event);
}

// ---- Drawing ----

void TovikPlanScene::drawOverGrid(QPainter* painter, const QRectF&)
{
    painter->save();
    QPen pen(gridColour(), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(sceneRect());
    painter->restore();
}

void TovikPlanScene::drawForeground(QPainter* painter, const QRectF& exposed)
{
    const double levelOfDetail =
        QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    switch (interactionState()) {
    case Sampling:
        if (SamplerCanvasTool* sampler = SamplerCanvasTool::of(m_engine))
            sampler->drawOverlay(painter, exposed);
        break;
    case PaintingArray:
        m_arrayTool->setLevelOfDetail(levelOfDetail);
        m_arrayTool->paint(painter, palette());
        break;
    case PlacingFixture:
        m_arrayTool->setLevelOfDetail(levelOfDetail);
        break;
    default:
        break;
    }
}

// ---- Drag and drop ----

void TovikPlanScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
    const char* format = dropFormatOf(interactionState());
    if (format && event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(format)))
        event->accept();
}

void TovikPlanScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    const QPointF at = event->scenePos();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (interactionState()) {
    case PlacingFixture:
    case MovingFixtures: {
        FixturePainterCanvasTool* painter = fixturePainter(m_engine);
        if (!painter) {
            event->ignore();
            break;
        }
        painter->movePreview(at, modifiers);
        const int answer = painter->placementAnswer();
        if (answer == 0) {
            event->ignore();
            break;
        }
        event->setDropAction(answer == 1 ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
        break;
    }
    case PlacingScene:
    case PlacingStation: {
        ItemPainterCanvasTool* painter =
            interactionState() == PlacingScene ? scenePainter(m_engine) : stationPainter(m_engine);
        if (painter)
            painter->movePreview(snapPoint(at, modifiers), modifiers);
        event->setAccepted(painter && painter->hasTargetSpace());
        break;
    }
    default:
        break;
    }
}

void TovikPlanScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
    const QPointF at = event->scenePos();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (interactionState()) {
    case PlacingFixture:
    case MovingFixtures:
        if (FixturePainterCanvasTool* painter = fixturePainter(m_engine))
            painter->commitPendingPlacement();
        event->accept();
        break;
    case PlacingScene:
    case PlacingStation: {
        ItemPainterCanvasTool* painter =
            interactionState() == PlacingScene ? scenePainter(m_engine) : stationPainter(m_engine);
        if (painter)
            painter->click(snapPoint(at, modifiers), modifiers);
        event->accept();
        break;
    }
    default:
        break;
    }
}

void TovikPlanScene::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
    if (FixturePainterCanvasTool* painter = fixturePainter(m_engine))
        painter->showPreview(false);
    for (ItemPainterCanvasTool* painter : {scenePainter(m_engine), stationPainter(m_engine)})
        if (painter)
            painter->showPreview(false);
}
