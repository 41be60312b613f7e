#include "plan/edge_handle.h"

#include "plan/tovik_plan_space_item.h"

#include "zelkor_core/painting_helpers.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLineF>
#include <QTransform>

#include <cmath>

namespace {

// The resize picture, rendered once per run.
const QPixmap& resizeCursorPixmap()
{
    static const QPixmap pixmap = [] {
        const int side = scaledPixels(24);
        return QIcon(QStringLiteral(":/cursors/resize_cursor.svg")).pixmap(side, side);
    }();
    return pixmap;
}

} // namespace

EdgeHandle::EdgeHandle(int index, TovikPlanSpaceItem* spaceItem)
    : TovikPlanSpaceEditHandle(index, spaceItem), AntiAliasedGraphicsItem<QGraphicsRectItem>(
                                                      spaceItem)
{
    setZValue(5);
}

void EdgeHandle::updatePosition()
{
    const QPolygonF& outline = spaceItem()->polygon();
    if (index() + 1 >= outline.size())
        return;
    const QLineF edge(outline[index()], outline[index() + 1]);
    const double turn = 90 - edge.angle();
    setPos(edge.center());
    setRotation(turn);
    const QPixmap& picture = resizeCursorPixmap();
    if (picture.isNull()) {
        setHandleCursor(Qt::SizeAllCursor);
        return;
    }
    const QPixmap turned =
        picture.transformed(QTransform().rotate(turn, Qt::ZAxis), Qt::FastTransformation);
    setHandleCursor(QCursor(turned, turned.width() / 2, turned.height() / 2));
}

bool EdgeHandle::applyDrag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double)
{
    QPolygonF outline;
    QPointF position;
    const int i = index();
    if (!storedOutline(outline, position) || i > outline.size() - 2 || !std::isfinite(offset.x()) ||
        !std::isfinite(offset.y()))
        return false;
    const int n = outline.size();
    const QPointF a = outline[i];
    const QPointF b = outline[i + 1];
    const QPointF normal(b.y() - a.y(), -(b.x() - a.x()));
    const double length = std::hypot(normal.x(), normal.y());
    // A zero-length edge has no direction to keep.
    if (length == 0)
        return false;
    const QPointF unit = normal / length;
    QPointF move;
    if (unit.x() == 0) {
        move = QPointF(0, snap(a + offset, modifiers).y() - a.y());
    } else if (unit.y() == 0) {
        move = QPointF(snap(a + offset, modifiers).x() - a.x(), 0);
    } else {
        move = QPointF::dotProduct(offset, unit) * unit;
    }
    outline[i] = a + move;
    outline[i + 1] = b + move;
    if (i == 0)
        outline[n - 1] = outline[0];
    if (i == n - 2)
        outline[0] = outline[n - 1];
    showOutline(outline);
    return isValidOutline(outline);
}

QString EdgeHandle::undoText() const
{
    return QCoreApplication::translate("QObject", "Move Space Edge");
}
