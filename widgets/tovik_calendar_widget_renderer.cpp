#include "widgets/tovik_calendar_widget_renderer.h"

#include "scheduling/views/calendar_widget.h"
#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"

#include <QMargins>
#include <QPainter>
#include <QSizePolicy>

#include <algorithm>
#include <cmath>
#include <memory>

void TovikCalendarWidgetRenderer::paintPanel(QPainter* painter, const QRectF& rect, const QPen& pen,
                                             const QBrush& brush) const
{
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    paintRoundedFrame(painter, rect, pen, brush, scaledPixels(6.0));
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
}

void TovikCalendarWidgetRenderer::paintBackground(QPainter* painter, const QRectF& rect)
{
    paintPanel(painter, rect,
               QPen(palette.color(QPalette::Current, QPalette::AlternateBase), scaledPixels(1.0)),
               palette.color(QPalette::Current, QPalette::Base));
}

void TovikCalendarWidgetRenderer::paintArea0(QPainter* painter, const QRectF& rect)
{
    paintPanel(painter, rect, Qt::NoPen, palette.color(QPalette::Current, QPalette::AlternateBase));
}

void TovikCalendarWidgetRenderer::paintArea4(QPainter* painter, const QRectF& rect)
{
    paintPanel(painter, rect,
               QPen(palette.color(QPalette::Current, QPalette::Highlight), scaledPixels(1.0)),
               palette.color(QPalette::Current, QPalette::Base));
}

void TovikCalendarWidgetRenderer::paintSelectionArea(QPainter* painter, const QRectF& rect)
{
    const QColor highlight = palette.color(QPalette::Current, QPalette::Highlight);
    paintPanel(painter, rect, QPen(highlight, scaledPixels(1.0)), highlight);
}

void TovikCalendarWidgetRenderer::paintHeaderBackground(QPainter* painter, const QRectF& rect)
{
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette.color(QPalette::Current, QPalette::Base));
    painter->drawRects(&rect, 1);
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
}

void TovikCalendarWidgetRenderer::paintLabelIn(QPainter* painter,
                                               const Scheduling::ViewLabel& label,
                                               const QPointF& topLeft,
                                               QPalette::ColorRole role) const
{
    const QPen oldPen = painter->pen();
    painter->setPen(palette.color(QPalette::Active, role));
    painter->drawStaticText(topLeft, label.text);
    painter->setPen(oldPen);
}

void TovikCalendarWidgetRenderer::paintLabel0(QPainter* painter, const Scheduling::ViewLabel& label,
                                              const QPointF& topLeft)
{
    paintLabelIn(painter, label, topLeft, QPalette::Text);
}

void TovikCalendarWidgetRenderer::paintHeaderLabels(
    QPainter* painter, const std::vector<Scheduling::ViewLabel>& labels, const QRectF& sectionRect,
    int)
{
    if (labels.empty())
        return;
    const QPointF offset = labelOffset(labels.front(), sectionRect, 0, 0, 0, 0);
    paintLabel0(painter, labels.front(), offset + sectionRect.topLeft());
}

void TovikCalendarWidgetRenderer::paintHoveredLabel(QPainter* painter,
                                                    const Scheduling::ViewLabel& label,
                                                    const QPointF& topLeft)
{
    paintLabel0(painter, label, topLeft);
}

void TovikCalendarWidgetRenderer::paintWeekendLabel(QPainter* painter,
                                                    const Scheduling::ViewLabel& label,
                                                    const QPointF& topLeft)
{
    paintLabel0(painter, label, topLeft);
}

void TovikCalendarWidgetRenderer::paintPreviousMonthLabel(QPainter* painter,
                                                          const Scheduling::ViewLabel& label,
                                                          const QPointF& topLeft)
{
    paintLabelIn(painter, label, topLeft, QPalette::AlternateBase);
}

void TovikCalendarWidgetRenderer::paintNextMonthLabel(QPainter* painter,
                                                      const Scheduling::ViewLabel& label,
                                                      const QPointF& topLeft)
{
    paintLabelIn(painter, label, topLeft, QPalette::AlternateBase);
}

void TovikCalendarWidgetRenderer::paintTodayLabel(QPainter* painter,
                                                  const Scheduling::ViewLabel& label,
                                                  const QPointF& topLeft)
{
    paintLabel0(painter, label, topLeft);
}

void TovikCalendarWidgetRenderer::paintSelectedLabel(QPainter* painter,
                                                     const Scheduling::ViewLabel& label,
                                                     const QPointF& topLeft)
{
    paintLabelIn(painter, label, topLeft, QPalette::HighlightedText);
}

QSize calendarCellSize(const QFont& font)
{
    const QSizeF text = Scheduling::CalendarWidget::cellTextSize(font);
    const int side =
        static_cast<int>(std::ceil(2 * scaledPixels(8.0) + std::max(text.width(), text.height())));
    return {side, side};
}

void configureApplicationCalendar(Scheduling::CalendarWidget& calendar)
{
    calendar.setContentsMargins(0, 0, 0, 0);
    calendar.setPageMargins(QMargins(10, 10, 10, 10));
    calendar.setHeaderFormat(1);
    calendar.setPageMouseTracking(true);
    calendar.setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    calendar.setRenderer(std::make_unique<TovikCalendarWidgetRenderer>());
    calendar.setMinimumCellSize(calendarCellSize(calendar.font()));
}
