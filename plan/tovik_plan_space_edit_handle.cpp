#include "plan/tovik_plan_space_edit_handle.h"

#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "commands/set_space_shape_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"

#include "operations/space_geometry.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <QGraphicsItem>

#include <memory>

TovikPlanSpaceEditHandle::TovikPlanSpaceEditHandle(int index, TovikPlanSpaceItem* spaceItem)
    : m_index(index), m_spaceItem(spaceItem)
{
}

TovikPlanSpaceEditHandle::~TovikPlanSpaceEditHandle() = default;

void TovikPlanSpaceEditHandle::beginDrag(const QPointF& scenePoint, GeometryCache& geometry,
                                         bool newCorner)
{
    const QGraphicsItem* parent = m_spaceItem->parentItem();
    m_dragSpaceId = parent && parent->type() == TovikPlanSpaceItem::Type
                        ? static_cast<const TovikPlanSpaceItem*>(parent)->objectId()
                        : Archive::ObjectId(0);
    m_dragStart = geometry.mapToSpace(scenePoint, m_dragSpaceId);
    m_newCorner = newCorner;
    m_dragAccepted = true;
}

std::optional<QPointF> TovikPlanSpaceEditHandle::offsetTo(const QPointF& scenePoint,
                                                          GeometryCache& geometry) const
{
    if (!m_dragStart)
        return std::nullopt;
    return geometry.mapToSpace(scenePoint, m_dragSpaceId) - *m_dragStart;
}

void TovikPlanSpaceEditHandle::dragMove(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers,
                                        GeometryCache& geometry, double zoom)
{
    const std::optional<QPointF> offset = offsetTo(scenePoint, geometry);
    if (!offset)
        return;
    m_dragAccepted = applyDrag(*offset, modifiers, zoom);
    m_spaceItem->updateHandlePositions();
}

void TovikPlanSpaceEditHandle::endDrag(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers,
                                       TovikAppEngine& engine, double zoom)
{
    GeometryCache* geometry = engineGeometryCache(engine);
    const std::optional<QPointF> offset = geometry ? offsetTo(scenePoint, *geometry) : std::nullopt;
    if (offset && applyDrag(*offset, modifiers, zoom) && commitDrag(engine))
        return;
    cancelDrag();
}

void TovikPlanSpaceEditHandle::cancelDrag()
{
    if (const auto space = Archive::ConstObjectPtr<Space>::find(m_spaceItem->objectId()))
        m_spaceItem->setPolygon(PendaxOperations::spacePolygon(*space));
    m_spaceItem->updateHandlePositions();
    m_dragStart.reset();
}

bool TovikPlanSpaceEditHandle::commitDrag(TovikAppEngine& engine)
{
    m_dragStart.reset();
    const auto spaceId = std::uint32_t(m_spaceItem->objectId());
    auto command = std::make_unique<SetSpaceShapeCommand>(
        SetSpaceShapeCommand::Outlines{{spaceId, m_spaceItem->polygon()}},
        SetSpaceShapeCommand::Positions{}, undoText());
    TovikUndoManager* undo = engineUndoManager(engine);
    return undo && undo->push(command);
}

void TovikPlanSpaceEditHandle::setHandleCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    if (QGraphicsItem* item = graphicsItem())
        item->setCursor(cursor);
}

bool TovikPlanSpaceEditHandle::storedOutline(QPolygonF& outline, QPointF& position) const
{
    const auto space = Archive::ConstObjectPtr<Space>::find(m_spaceItem->objectId());
    if (!space)
        return false;
    outline = PendaxOperations::spacePolygon(*space);
    position = space->getLocation().position;
    return outline.size() >= 4;
}

QPointF TovikPlanSpaceEditHandle::snap(const QPointF& point, Qt::KeyboardModifiers modifiers) const
{
    const auto* scene = dynamic_cast<const TovikPlanScene*>(m_spaceItem->scene());
    if (!scene)
        return point;
    return m_spaceItem->mapFromScene(scene->snapPoint(m_spaceItem->mapToScene(point), modifiers));
}

bool TovikPlanSpaceEditHandle::isValidOutline(const QPolygonF& outline) const
{
    const auto space = Archive::ConstObjectPtr<Space>::find(m_spaceItem->objectId());
    return space &&
           PendaxOperations::validateSpaceMove(*space, outline, space->getLocation().position);
}

void TovikPlanSpaceEditHandle::showOutline(const QPolygonF& outline)
{
    m_spaceItem->setPolygon(outline);
}
