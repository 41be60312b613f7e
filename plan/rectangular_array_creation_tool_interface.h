// The layout interface of a rectangular grid: a creation drag picks the columns, rows, start
// corner and numbering direction cell by cell; the four edges and corners resize the grid by
// whole cells, keeping the opposite side in place.
#pragma once

#include "plan/array_creation_tool_interface.h"

#include <QPoint>
#include <QPolygonF>
#include <QRectF>

class RectangularArrayCreationToolInterface : public ArrayCreationToolInterface
{
    Q_OBJECT
public:
    using ArrayCreationToolInterface::ArrayCreationToolInterface;

    // The unrotated grid's outer extent in scene coordinates, centred on the array centre.
    QRectF gridRect() const { return m_gridRect; }
    QPolygonF outline() const { return m_outline; }

    void updateGeometry() override;
    int handleAt(const QPointF& point) const override;
    bool contains(const QPointF& point) const override;

    // The start corner and direction that a creation drag to the cell (i, j) gives.
    static std::pair<int, int> cornerAndDirection(int i, int j);

signals:
    void rectChanged(const QRectF& geometryRect);

protected:
    void beginCreate(const QPointF& point) override;
    void dragCreate(const QPointF& point) override;
    void dragResize(const QPointF& point) override;
    void showResizeCursor(const QPointF& point, int edges) override;

private:
    // Rotation by the array angle about the array centre.
    QTransform aboutCentre(double angle) const;

    QRectF m_gridRect;
    QPolygonF m_outline;
    QPointF m_pressPoint;
    QPoint m_lastCell;
    int m_creationEdges = 15;
};
