#include "plan/edge_handle.h"

#include "plan/tovik_plan_space_item.h"

#include "zelkor_core/painting_helpers.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLineF>
#include <QTransform>

#include <cmath>
#include <map>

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

// The resize cursor turned by a whole number of degrees, made once per angle: turning the
// picture on every drag step would cost more than the step itself.
QCursor turnedResizeCursor(double turn)
{
    static std::map<int, QCursor> turned;
    const int degrees = ((int(std::lround(turn)) % 360) + 360) % 360;
    const auto found = turned.find(degrees);
    if (found != turned.end())
        return found->second;
    const QPixmap& picture = resizeCursorPixmap();
    if (picture.isNull())
        return turned.emplace(degrees, QCursor(Qt::SizeAllCursor)).first->second;
    const QPixmap pixmap =
        picture.transformed(QTransform().rotate(degrees, Qt::ZAxis), Qt::FastTransformation);
    return turned.emplace(degrees, QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2))
        .first->second;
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
    setHandleCursor(turnedResizeCursor(turn));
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
