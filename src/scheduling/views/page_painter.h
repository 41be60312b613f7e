// The renderer interface of the calendar pages: the schedule renderer without items, drag
// previews, guides or minor grid lines, with one operation per calendar cell area and label
// kind (the selected cell, the hovered, weekend, neighbouring-month, today and selected labels).
#pragma once

#include "scheduling/views/abstract_renderer.h"

namespace Scheduling::Calendar {

class PagePainter : public AbstractRenderer
{
public:
    void paintMinorGridLines(QPainter*, const QVector<QLineF>&) override {}
    void paintCustomArea(QPainter* painter, int kind, const QRectF& rect) override;
    void paintCustomLabel(QPainter* painter, const ViewLabel& label, int kind,
                          const QPointF& topLeft) override;
    void paintItem(QPainter*, const QRectF&, const ItemState&, const EventInstance*) override {}
    void paintCellRange(QPainter*, const QRectF&, bool) override {}
    void paintGuide(QPainter*, const QLineF&, const QStyle::State&) override {}

    virtual void paintSelectionArea(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintArea101(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintHoveredLabel(QPainter* painter, const ViewLabel& label,
                                   const QPointF& topLeft) = 0;
    virtual void paintWeekendLabel(QPainter* painter, const ViewLabel& label,
                                   const QPointF& topLeft) = 0;
    virtual void paintPreviousMonthLabel(QPainter* painter, const ViewLabel& label,
                                         const QPointF& topLeft) = 0;
    virtual void paintNextMonthLabel(QPainter* painter, const ViewLabel& label,
                                     const QPointF& topLeft) = 0;
    virtual void paintTodayLabel(QPainter* painter, const ViewLabel& label,
                                 const QPointF& topLeft) = 0;
    virtual void paintSelectedLabel(QPainter* painter, const ViewLabel& label,
                                    const QPointF& topLeft) = 0;
    virtual void paintLabel106(QPainter* painter, const ViewLabel& label,
                               const QPointF& topLeft) = 0;
};

} // namespace Scheduling::Calendar
