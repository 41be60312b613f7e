// The look of a handle or marker shape on the canvas: white with a black one-pixel outline, a
// 12-pixel square or circle that keeps its size on screen at every zoom.
#pragma once

class QAbstractGraphicsShapeItem;

void styleEditHandle(QAbstractGraphicsShapeItem* item);
