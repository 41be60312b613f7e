#include "plan/space_editor.h"

#include "plan/abstract_tovik_plan_item.h"
#include "plan/plan_engine_services.h"
#include "plan/style_edit_handle.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "commands/set_space_position_command.h"
#include "commands/set_space_shape_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "operations/space_geometry.h"
#include "zelkor_core/run_on_main_event.h"

#include <QAbstractState>
#include <QCoreApplication>

#include <memory>

namespace {

constexpr qreal previewDotZ = 9;

} // namespace

SpaceEditor::SpaceEditor(TovikAppEngine& engine) : m_engine(engine)
{
    if (auto* state =
            engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("SpaceEditActive"))) {
        connect(state, &QAbstractState::entered, this, [this] { m_active = true; });
        connect(state, &QAbstractState::exited, this, [this] { m_active = false; });
    }
    styleEditHandle(&m_previewDot);
    m_previewDot.setZValue(previewDotZ);
}

SpaceEditor::~SpaceEditor()
{
    if (QGraphicsScene* scene = m_previewDot.scene())
        scene->removeItem(&m_previewDot);
}

TovikPlanScene* SpaceEditor::planScene() const
{
    return enginePlanScene(m_engine);
}

QObject* SpaceEditor::object()
{
    return this;
}

void SpaceEditor::beginDrag(const bitvector& spaceIds, const QPointF& scenePoint)
{
    m_drag.reset();
    const auto lowest = spaceIds.find_first();
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (lowest == bitvector::npos || !geometry)
        return;
    const auto space = Archive::ConstObjectPtr<Space>::find(Archive::ObjectId(lowest));
    if (!space)
        return;
    const std::uint32_t parent = space->getLocation().spaceId;
    m_drag = Drag{parent, geometry->mapToSpace(scenePoint, parent), spaceIds, true};
}

void SpaceEditor::startDrag(const bitvector& spaceIds, const QPointF& point)
{
    beginDrag(spaceIds, point);
}

void SpaceEditor::dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    TovikPlanScene* scene = planScene();
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (!m_drag || !scene || !geometry)
        return;
    const QPointF p = geometry->mapToSpace(point, m_drag->parentSpace);
    const QPointF delta = scene->snapPoint(p - m_drag->lastPoint, modifiers);
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y()))
        return;
    const std::vector<TovikPlanSpaceItem*> spaceItems = scene->spaceItems(m_drag->spaces);
    if (!delta.isNull()) {
        for (TovikPlanSpaceItem* item : spaceItems)
            item->moveBy(delta.x(), delta.y());
        for (AbstractTovikPlanItem* item : scene->itemsInSpaces(m_drag->spaces))
            if (QGraphicsItem* graphics = item->graphicsItem())
                graphics->moveBy(delta.x(), delta.y());
        m_drag->lastPoint += delta;
    }
    bool valid = true;
    for (TovikPlanSpaceItem* item : spaceItems) {
        const auto space = Archive::ConstObjectPtr<Space>::find(item->objectId());
        valid = valid && space &&
                PendaxOperations::validateSpaceMove(*space, item->polygon(), item->pos());
    }
    m_drag->valid = valid;
}

void SpaceEditor::resetDraggedItems()
{
    if (TovikPlanScene* scene = planScene(); scene && m_drag)
        scene->refreshSpaces(m_drag->spaces);
}

void SpaceEditor::endDrag(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (!m_drag)
        return;
    dragTo(point, modifiers);
    TovikPlanScene* scene = planScene();
    if (m_drag->valid && scene) {
        SetSpacePositionCommand::Positions positions;
        for (TovikPlanSpaceItem* item : scene->spaceItems(m_drag->spaces))
            positions[std::uint32_t(item->objectId())] = item->pos();
        auto command = std::make_unique<SetSpacePositionCommand>(positions);
        if (TovikUndoManager* undo = engineUndoManager(m_engine))
            undo->push(command);
    }
    resetDraggedItems();
    m_drag.reset();
    emit dragEnded();
}

bool SpaceEditor::cancelDrag()
{
    const bool running = m_drag.has_value();
    resetDraggedItems();
    m_drag.reset();
    emit dragEnded();
    return running;
}

void SpaceEditor::onSpacesRemoved(const bitvector& spaceIds)
{
    if (m_drag && m_drag->spaces.intersects(spaceIds))
        cancelDrag();
}

bool SpaceEditor::updateHover(const QPointF& scenePoint,
                              const std::vector<TovikPlanSpaceItem*>& items, double viewScale)
{
    m_insertionIndex = -1;
    TovikPlanScene* scene = planScene();
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (!scene || !geometry || !scene->sceneRect().contains(scenePoint)) {
        clearHover();
        return false;
    }
    TovikPlanSpaceItem* candidate = nullptr;
    for (TovikPlanSpaceItem* item : items) {
        if (!item || item->objectId() == 0)
            continue;
        const QTransform& transform = geometry->getTransform(std::uint32_t(item->objectId()));
        QPointF local = transform.inverted().map(scenePoint);
        int index = -1;
        if (item->findEdgeForNewVertex(local, index, viewScale)) {
            m_insertionIndex = index;
            m_previewDot.setPos(transform.map(local));
            candidate = item;
        }
    }
    if (candidate == m_hoveredItem)
        return candidate != nullptr;
    m_hoveredItem = candidate;
    if (candidate) {
        if (m_previewDot.scene() != scene)
            scene->addItem(&m_previewDot);
    } else if (m_previewDot.scene()) {
        m_previewDot.scene()->removeItem(&m_previewDot);
    }
    return candidate != nullptr;
}

void SpaceEditor::clearHover()
{
    m_insertionIndex = -1;
    m_hoveredItem = nullptr;
    if (QGraphicsScene* scene = m_previewDot.scene())
        scene->removeItem(&m_previewDot);
}

bool SpaceEditor::findInsertionPoint(const QPointF& point,
                                     const std::vector<TovikPlanSpaceItem*>& items,
                                     double viewScale)
{
    return updateHover(point, items, viewScale);
}

void SpaceEditor::removeInsertionMarker()
{
    clearHover();
}

void SpaceEditor::tryAddVertex(const std::function<void(VertexHandle*)>& started)
{
    GeometryCache* geometry = engineGeometryCache(m_engine);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!m_hoveredItem || !geometry || !undo)
        return;
    const auto spaceId = std::uint32_t(m_hoveredItem->objectId());
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!space || m_insertionIndex < 0) {
        clearHover();
        return;
    }
    const QPointF dotAt = m_previewDot.scenePos();
    QPolygonF outline = PendaxOperations::spacePolygon(*space);
    outline.insert(qMin(m_insertionIndex, int(outline.size())),
                   geometry->mapToSpace(dotAt, spaceId));
    auto command = std::make_unique<SetSpaceShapeCommand>(
        SetSpaceShapeCommand::Outlines{{spaceId, outline}},
        SetSpaceShapeCommand::Positions{{spaceId, space->getLocation().position}},
        QObject::tr("Add Space Vertex"));
    const int index = m_insertionIndex;
    TovikPlanSpaceItem* item = m_hoveredItem;
    clearHover();
    if (!undo->push(command))
        return;
    VertexHandle* handle = item->beginNewVertexDrag(index, dotAt, *geometry);
    QCoreApplication::postEvent(QCoreApplication::instance(),
                                new RunOnMainEvent([started, handle] { started(handle); }));
}
