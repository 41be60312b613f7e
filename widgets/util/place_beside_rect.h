// Places a box (a walkthrough bubble) next to a target rectangle by matching an anchor point
// of the box to one of the target, flipping it to the target's other side or shifting it where
// it would leave its container.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Anchor values along one axis: 0 start (left or top), 1 centre, 2 end (right or bottom). An
// anchor pair holds the horizontal value in its low byte and the vertical value in the next.
// Answers the box's top-left position inside a container of the bounds' size.
QPointF placeBesideRect(const QSizeF& boxSize, int boxAnchor, const QRectF& target,
                        int targetAnchor, const QSizeF& bounds);
