// Rectangle fitting and alignment, corner points and small plane-geometry functions (side of a
// line, polygon area, line intersection, convex polygon clipping).
#pragma once

#include "zelkor_core/corner.h"

#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <array>

namespace Zelkor {

// How fitRect sizes a rectangle before centring it in the container.
enum FitMode { Centre = 0, Fit = 1, Fill = 2, Stretch = 3 };

// Sizes rect by the mode (keeping its aspect ratio for Fit and Fill) and centres it on container.
void fitRect(const QRect& container, int mode, QRect& rect);
void fitRect(const QRectF& container, int mode, QRectF& rect);

// A rectangle of size placed in container by the horizontal and vertical alignment.
QRect alignedRect(Qt::Alignment alignment, const QSize& size, const QRect& container);
QRectF alignedRect(Qt::Alignment alignment, const QSizeF& size, const QRectF& container);

// The corner's point; right and bottom of a QRect lie one past its last pixel.
QPoint cornerPoint(Corner corner, const QRect& rect);
QPointF cornerPoint(Corner corner, const QRectF& rect);
// Left or right with top or bottom; no alignment for a value that is no corner.
Qt::Alignment alignmentForCorner(Corner corner);

// Four coordinates as integers, by ceiling and by floor.
std::array<int, 4> ceilCoordinates(qreal x1, qreal y1, qreal x2, qreal y2);
std::array<int, 4> floorCoordinates(qreal x1, qreal y1, qreal x2, qreal y2);
QPoint ceilPoint(const QPointF& point);
QPoint floorPoint(const QPointF& point);
// The whole pixels inside rect.
QRect innerRect(const QRectF& rect);

// True when point lies on the line from a to b or on its inner side for clipping:
// (p.y - a.y)(b.x - a.x) - (p.x - a.x)(b.y - a.y) <= 0.
bool sideOfLine(const QPointF& point, const QPointF& a, const QPointF& b);
// Area of the closed polygon; 0 for fewer than two points.
qreal polygonArea(const QPolygonF& polygon);
// Intersection of the infinite lines through a1, a2 and b1, b2; (0, 0) for parallel lines.
QPointF lineIntersection(const QPointF& a1, const QPointF& a2, const QPointF& b1,
                         const QPointF& b2);
// Removes every point that equals (fuzzily) the point before it.
void removeDuplicatePoints(QPolygonF& polygon);
// The part of subject inside the convex clip polygon, in either orientation; a subject or clip of
// fewer than three points leaves the subject unchanged.
QPolygonF clipPolygon(const QPolygonF& subject, const QPolygonF& clip);

} // namespace Zelkor
