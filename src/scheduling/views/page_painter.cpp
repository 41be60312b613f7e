#include "scheduling/views/page_painter.h"

namespace Scheduling::Calendar {

void PagePainter::paintCustomArea(QPainter* painter, int kind, const QRectF& rect)
{
    if (kind == 100)
        paintSelectionArea(painter, rect);
    else if (kind == 101)
        paintArea101(painter, rect);
}

void PagePainter::paintCustomLabel(QPainter* painter, const ViewLabel& label, int kind,
                                   const QPointF& topLeft)
{
    switch (kind) {
    case 100:
        paintHoveredLabel(painter, label, topLeft);
        break;
    case 101:
        paintWeekendLabel(painter, label, topLeft);
        break;
    case 102:
        paintPreviousMonthLabel(painter, label, topLeft);
        break;
    case 103:
        paintNextMonthLabel(painter, label, topLeft);
        break;
    case 104:
        paintTodayLabel(painter, label, topLeft);
        break;
    case 105:
        paintSelectedLabel(painter, label, topLeft);
        break;
    case 106:
        paintLabel106(painter, label, topLeft);
        break;
    default:
        break;
    }
}

} // namespace Scheduling::Calendar
