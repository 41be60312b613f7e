// The application's look of the month calendar: the page as one rounded panel, today outlined
// and the selection filled with the highlight as rounded cells, the hovered cell tinted, and the
// day numbers, weekday letters and month names in palette colours.
#pragma once

#include "scheduling/views/page_painter.h"

#include <QFont>
#include <QSize>

namespace Scheduling {
class CalendarWidget;
}

class TovikCalendarWidgetRenderer : public Scheduling::Calendar::PagePainter
{
public:
    void paintBackground(QPainter* painter, const QRectF& rect) override;
    void paintGridLines(QPainter*, const QVector<QLineF>&) override {}
    void paintArea0(QPainter* painter, const QRectF& rect) override;
    void paintArea1(QPainter*, const QRectF&) override {}
    void paintArea2(QPainter*, const QRectF&) override {}
    void paintArea3(QPainter*, const QRectF&) override {}
    void paintArea4(QPainter* painter, const QRectF& rect) override;
    void paintArea6(QPainter*, const QRectF&) override {}
    void paintHeaderBackground(QPainter* painter, const QRectF& rect) override;
    void paintLabel0(QPainter* painter, const Scheduling::ViewLabel& label,
                     const QPointF& topLeft) override;
    void paintLabel1(QPainter*, const Scheduling::ViewLabel&, const QPointF&) override {}
    void paintHeaderSeparator(QPainter*, const QLineF&, bool) override {}
    void paintHeaderLabels(QPainter* painter, const std::vector<Scheduling::ViewLabel>& labels,
                           const QRectF& sectionRect, int orientation) override;
    QFont labelFont(int) const override { return QFont(); }

    void paintSelectionArea(QPainter* painter, const QRectF& rect) override;
    void paintArea101(QPainter*, const QRectF&) override {}
    void paintHoveredLabel(QPainter* painter, const Scheduling::ViewLabel& label,
                           const QPointF& topLeft) override;
    void paintWeekendLabel(QPainter* painter, const Scheduling::ViewLabel& label,
                           const QPointF& topLeft) override;
    void paintPreviousMonthLabel(QPainter* painter, const Scheduling::ViewLabel& label,
                                 const QPointF& topLeft) override;
    void paintNextMonthLabel(QPainter* painter, const Scheduling::ViewLabel& label,
                             const QPointF& topLeft) override;
    void paintTodayLabel(QPainter* painter, const Scheduling::ViewLabel& label,
                         const QPointF& topLeft) override;
    void paintSelectedLabel(QPainter* painter, const Scheduling::ViewLabel& label,
                            const QPointF& topLeft) override;
    void paintLabel106(QPainter*, const Scheduling::ViewLabel&, const QPointF&) override {}

private:
    void paintPanel(QPainter* painter, const QRectF& rect, const QPen& pen,
                    const QBrush& brush) const;
    void paintLabelIn(QPainter* painter, const Scheduling::ViewLabel& label, const QPointF& topLeft,
                      QPalette::ColorRole role) const;
};

// The square minimum cell of the application's calendars: the larger of the widest day number
// and the font height, with 8 pixels on either side.
QSize calendarCellSize(const QFont& font);

// Sets a calendar up as the application's calendars embed it: no contents margins, page margins
// of 10, the first-letter weekday header, page mouse tracking, the minimum size policy in both
// directions, this renderer and the square cell of the calendar's font.
void configureApplicationCalendar(Scheduling::CalendarWidget& calendar);
