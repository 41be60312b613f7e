// An edit handle of a space's outline on the canvas: a corner or an edge that the canvas scene
// drags. Each drag step starts again from the stored outline and the offset since the press; the
// release commits the dragged outline as one SetSpaceShapeCommand or restores the stored one.
#pragma once

#include "archive/object_base.h"

#include <QCursor>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <optional>

class GeometryCache;
class QGraphicsItem;
class QGraphicsPolygonItem;
class TovikAppEngine;
class TovikPlanSpaceItem;

class TovikPlanSpaceEditHandle
{
public:
    TovikPlanSpaceEditHandle(int index, TovikPlanSpaceItem* spaceItem);
    virtual ~TovikPlanSpaceEditHandle();

    virtual void updatePosition() = 0;
    virtual QGraphicsItem* graphicsItem() = 0;
    // Applies the total offset since the press (parent-space units); whether the step is accepted.
    virtual bool applyDrag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double zoom) = 0;
    virtual QString undoText() const = 0;

    void beginDrag(const QPointF& scenePoint, GeometryCache& geometry, bool newCorner);
    void dragMove(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers,
                  GeometryCache& geometry, double zoom);
    void endDrag(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers, TovikAppEngine& engine,
                 double zoom);
    void cancelDrag();
    // Pushes the dragged outline; false when the undo manager refused it. The push may rebuild
    // the space item's handles, so nothing of this handle is used after it.
    bool commitDrag(TovikAppEngine& engine);

    int index() const { return m_index; }
    TovikPlanSpaceItem* spaceItem() const { return m_spaceItem; }
    const QCursor& cursor() const { return m_cursor; }
    bool isDragging() const { return m_dragStart.has_value(); }
    bool isNewCorner() const { return m_newCorner; }
    bool isDragAccepted() const { return m_dragAccepted; }

protected:
    void setHandleCursor(const QCursor& cursor);
    // The space's committed outline and position; false when the space is gone or the outline
    // is too short to edit.
    bool storedOutline(QPolygonF& outline, QPointF& position) const;
    // Snapped through the canvas scene (Shift turns snapping off); space item coordinates.
    QPointF snap(const QPointF& point, Qt::KeyboardModifiers modifiers) const;
    bool isValidOutline(const QPolygonF& outline) const;
    void showOutline(const QPolygonF& outline);

private:
    std::optional<QPointF> offsetTo(const QPointF& scenePoint, GeometryCache& geometry) const;

    int m_index;
    TovikPlanSpaceItem* m_spaceItem;
    QCursor m_cursor{Qt::ArrowCursor};
    std::optional<QPointF> m_dragStart;
    Archive::ObjectId m_dragSpaceId = Archive::INVALID_OBJECT;
    bool m_newCorner = false;
    bool m_dragAccepted = false;
};
