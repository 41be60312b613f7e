#include "plan/vertex_handle.h"

#include "plan/tovik_plan_space_item.h"

#include <QCoreApplication>

#include <cmath>

VertexHandle::VertexHandle(int index, TovikPlanSpaceItem* spaceItem)
    : TovikPlanSpaceEditHandle(index, spaceItem), AntiAliasedGraphicsItem<QGraphicsEllipseItem>(
                                                      spaceItem)
{
    setZValue(6);
    setHandleCursor(Qt::SizeAllCursor);
}

void VertexHandle::updatePosition()
{
    const QPolygonF& outline = spaceItem()->polygon();
    if (index() < outline.size())
        setPos(outline[index()]);
}

bool VertexHandle::applyDrag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double zoom)
{
    QPolygonF outline;
    QPointF position;
    const int k = index();
    if (!storedOutline(outline, position) || k > outline.size() - 2 || !std::isfinite(offset.x()) ||
        !std::isfinite(offset.y()))
        return false;
    const int n = outline.size();
    QPointF q = snap(outline[k] + offset, modifiers);
    const QPointF next = outline[k + 1];
    const QPointF prev = k == 0 ? outline[n - 2] : outline[k - 1];
    const double scale = zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
    const double tolerance = boundingRect().width() / scale;
    const bool nearPrev = (q - prev).manhattanLength() < tolerance;
    const bool nearNext = (q - next).manhattanLength() < tolerance;
    bool accepted = true;
    if (n >= 5 && !isNewCorner()) {
        m_removes = nearPrev || nearNext;
        if (nearPrev)
            q = prev;
        else if (nearNext)
            q = next;
        setHandleCursor(m_removes ? Qt::ArrowCursor : Qt::SizeAllCursor);
    } else {
        m_removes = false;
        setHandleCursor(Qt::SizeAllCursor);
        accepted = !nearPrev && !nearNext;
    }
    outline[k] = q;
    if (k == 0)
        outline[n - 1] = q;
    showOutline(outline);
    if (accepted && !isValidOutline(outline))
        return m_removes;
    return accepted;
}

QString VertexHandle::undoText() const
{
    return m_removes ? QCoreApplication::translate("QObject", "Remove Space Vertex")
                     : QCoreApplication::translate("QObject", "Move Space Vertex");
}
