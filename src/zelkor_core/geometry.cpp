#include "zelkor_core/geometry.h"

#include <algorithm>
#include <cmath>

namespace Zelkor {

namespace {

template <typename Size> Size fittedSize(const Size& size, const Size& container, int mode)
{
    if (mode == Fit)
        return size.scaled(container, Qt::KeepAspectRatio);
    if (mode == Fill)
        return size.scaled(container, Qt::KeepAspectRatioByExpanding);
    return size;
}

// Twice the signed area (shoelace sum) of the closed polygon.
qreal shoelaceSum(const QPolygonF& polygon)
{
    qreal sum = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF& p = polygon[i];
        const QPointF& q = polygon[(i + 1) % polygon.size()];
        sum += p.x() * q.y() - q.x() * p.y();
    }
    return sum;
}

QPolygonF clipByEdge(const QPolygonF& subject, const QPointF& a, const QPointF& b)
{
    QPolygonF result;
    QPointF previous = subject.last();
    bool previousInside = sideOfLine(previous, a, b);
    for (const QPointF& point : subject) {
        const bool inside = sideOfLine(point, a, b);
        if (inside != previousInside)
            result << lineIntersection(previous, point, a, b);
        if (inside)
            result << point;
        previous = point;
        previousInside = inside;
    }
    return result;
}

} // namespace

void fitRect(const QRect& container, int mode, QRect& rect)
{
    if (mode == Stretch)
        rect = container;
    else
        rect.setSize(fittedSize(rect.size(), container.size(), mode));
    const int left = (container.left() + container.right()) / 2 - (rect.right() - rect.left()) / 2;
    const int top = (container.top() + container.bottom()) / 2 - (rect.bottom() - rect.top()) / 2;
    rect.moveTo(left, top);
}

void fitRect(const QRectF& container, int mode, QRectF& rect)
{
    if (mode == Stretch)
        rect = container;
    else
        rect.setSize(fittedSize(rect.size(), container.size(), mode));
    const QPointF half(rect.width() / 2, rect.height() / 2);
    const QPointF containerHalf(container.width() / 2, container.height() / 2);
    rect.moveTopLeft(container.topLeft() + containerHalf - half);
}

QRect alignedRect(Qt::Alignment alignment, const QSize& size, const QRect& container)
{
    int left = container.left();
    if (alignment & Qt::AlignRight)
        left = container.right() - size.width() + 1;
    else if (alignment & Qt::AlignHCenter)
        left = container.left() + (container.right() - container.left() - size.width() + 1) / 2;
    int top = container.top();
    if (alignment & Qt::AlignVCenter)
        top = container.top() + (container.bottom() - container.top() - size.height() + 1) / 2;
    else if (alignment & Qt::AlignBottom)
        top = container.bottom() - size.height() + 1;
    return QRect(QPoint(left, top), size);
}

QRectF alignedRect(Qt::Alignment alignment, const QSizeF& size, const QRectF& container)
{
    qreal left = container.left();
    if (alignment & Qt::AlignRight)
        left = container.right() - size.width();
    else if (alignment & Qt::AlignHCenter)
        left = container.left() + (container.right() - container.left() - size.width()) / 2;
    qreal top = container.top();
    if (alignment & Qt::AlignVCenter)
        top = container.top() + (container.bottom() - container.top() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        top = container.bottom() - size.height();
    return QRectF(QPointF(left, top), size);
}

QPoint cornerPoint(Corner corner, const QRect& rect)
{
    switch (corner) {
    case TopRight:
        return QPoint(rect.right() + 1, rect.top());
    case BottomLeft:
        return QPoint(rect.left(), rect.bottom() + 1);
    case BottomRight:
        return QPoint(rect.right() + 1, rect.bottom() + 1);
    default:
        return rect.topLeft();
    }
}

QPointF cornerPoint(Corner corner, const QRectF& rect)
{
    switch (corner) {
    case TopRight:
        return QPointF(rect.x() + rect.width(), rect.y());
    case BottomLeft:
        return QPointF(rect.x(), rect.y() + rect.height());
    case BottomRight:
        return QPointF(rect.x() + rect.width(), rect.y() + rect.height());
    default:
        return QPointF(rect.x(), rect.y());
    }
}

Qt::Alignment alignmentForCorner(Corner corner)
{
    switch (corner) {
    case TopLeft:
        return Qt::AlignLeft | Qt::AlignTop;
    case TopRight:
        return Qt::AlignRight | Qt::AlignTop;
    case BottomLeft:
        return Qt::AlignLeft | Qt::AlignBottom;
    case BottomRight:
        return Qt::AlignRight | Qt::AlignBottom;
    }
    return Qt::Alignment();
}

std::array<int, 4> ceilCoordinates(qreal x1, qreal y1, qreal x2, qreal y2)
{
    return {int(std::ceil(x1)), int(std::ceil(y1)), int(std::ceil(x2)), int(std::ceil(y2))};
}

std::array<int, 4> floorCoordinates(qreal x1, qreal y1, qreal x2, qreal y2)
{
    return {int(std::floor(x1)), int(std::floor(y1)), int(std::floor(x2)), int(std::floor(y2))};
}

QPoint ceilPoint(const QPointF& point)
{
    return QPoint(int(std::ceil(point.x())), int(std::ceil(point.y())));
}

QPoint floorPoint(const QPointF& point)
{
    return QPoint(int(std::floor(point.x())), int(std::floor(point.y())));
}

QRect innerRect(const QRectF& rect)
{
    QRect inner;
    inner.setLeft(int(std::ceil(rect.x())));
    inner.setTop(int(std::ceil(rect.y())));
    inner.setRight(int(std::floor(rect.x() + rect.width())) - 1);
    inner.setBottom(int(std::floor(rect.y() + rect.height())) - 1);
    return inner;
}

bool sideOfLine(const QPointF& p, const QPointF& a, const QPointF& b)
{
    return (p.y() - a.y()) * (b.x() - a.x()) - (p.x() - a.x()) * (b.y() - a.y()) <= 0;
}

qreal polygonArea(const QPolygonF& polygon)
{
    if (polygon.size() < 2)
        return 0;
    return std::abs(shoelaceSum(polygon)) / 2;
}

QPointF lineIntersection(const QPointF& a1, const QPointF& a2, const QPointF& b1, const QPointF& b2)
{
    const QPointF da = a2 - a1;
    const QPointF db = b2 - b1;
    const qreal denominator = da.x() * db.y() - da.y() * db.x();
    if (denominator == 0)
        return QPointF(0, 0);
    const QPointF offset = b1 - a1;
    const qreal t = (offset.x() * db.y() - offset.y() * db.x()) / denominator;
    return a1 + t * da;
}

void removeDuplicatePoints(QPolygonF& polygon)
{
    QPolygonF kept;
    kept.reserve(polygon.size());
    for (const QPointF& point : qAsConst(polygon)) {
        if (kept.isEmpty() || !(kept.last() == point))
            kept << point;
    }
    polygon.swap(kept);
}

QPolygonF clipPolygon(const QPolygonF& subject, const QPolygonF& clip)
{
    if (subject.size() < 3 || clip.size() < 3)
        return subject;
    // The inside test holds on the side of a clockwise (negative shoelace) walk; a clip given
    // the other way round is walked backwards so that both orientations clip alike.
    QPolygonF edges = clip;
    if (shoelaceSum(edges) > 0)
        std::reverse(edges.begin(), edges.end());
    QPolygonF result = subject;
    for (int i = 0; i < edges.size() && !result.isEmpty(); ++i)
        result = clipByEdge(result, edges[i], edges[(i + 1) % edges.size()]);
    removeDuplicatePoints(result);
    return result;
}

} // namespace Zelkor
