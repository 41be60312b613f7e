// The mapping between logical cells and date-times that every schedule view offers; the mouse
// handler hands it on to its cell range. Date-times are built with Qt::UTC as a wall clock.
#pragma once

#include <QDateTime>
#include <QPoint>
#include <QPointF>

namespace Scheduling {

class ViewCoordinateMapper
{
public:
    virtual ~ViewCoordinateMapper();

    // The date-time at which the cell begins.
    virtual QDateTime dateTimeAt(const QPoint& cell) const = 0;
    // The cell of a date-time; roundUp asks for the cell that an end instant closes.
    virtual QPoint cellAt(const QDateTime& dateTime, bool roundUp) const = 0;
    virtual QPointF pointAt(const QDateTime& dateTime) const = 0;
};

} // namespace Scheduling
