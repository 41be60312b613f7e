// The canvas's view of a space's content bounds: PendaxOperations::spaceContentBounds gives what
// is drawn in a space (direct child outlines, fixture instances, scenes, stations); the canvas
// property model turns it into a rectangle here, so the canvas never shrinks below its content.
#pragma once

#include <QRectF>

// The bounds as a rectangle; the null rectangle (0, 0, 0, 0) for the empty bounds of a space
// with nothing in it (left edge at the largest finite double).
QRectF boundsToRect(const QRectF& bounds);
