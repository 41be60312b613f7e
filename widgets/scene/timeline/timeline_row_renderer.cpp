#include "widgets/scene/timeline/timeline_row_renderer.h"

#include "widgets/scene/timeline/time_position_mapper.h"
#include "widgets/scene/timeline/timeline_el_editor.h"

#include "model/programming/timeline_el.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <iterator>
#include <limits>

namespace {

constexpr std::int32_t scenePresetType = 100;

} // namespace

TimelineRowRenderer::TimelineRowRenderer(TimelineRowModel& rowModel,
                                         const TimePositionMapper& mapper,
                                         const TimelineElEditor& elementEditor, int top,
                                         int rowHeight)
    : m_rowModel(rowModel), m_mapper(mapper), m_elementEditor(elementEditor), m_top(top),
      m_rowHeight(rowHeight)
{
}

void TimelineRowRenderer::paintRow(QPainter& painter,
                                   const TimelineRowModel::Boundaries& boundaries)
{
    painter.save();
    std::int64_t lastTime = m_mapper.startTime();
    auto s = boundaries.upper_bound(
        std::int32_t(qBound<std::int64_t>(std::numeric_limits<std::int32_t>::min(), lastTime,
                                          std::numeric_limits<std::int32_t>::max())));
    std::int64_t prev = s == boundaries.begin() ? lastTime : std::prev(s)->first;
    int x = 0;
    bitvector dragged;
    while (s != boundaries.end() && lastTime <= m_mapper.endTime()) {
        Q_ASSERT_X(x == m_mapper.timeToPos(lastTime),
                   "widgets/scene/timeline/timeline_row_renderer",
                   "x == timePositionMapper.timeToPos(lastTime)");
        const std::int64_t d = s->first;
        const int g = m_mapper.timeToPos(d);
        const std::int32_t e = s->second.second;
        if (e != -1) {
            if (m_elementEditor.isDragged(std::uint32_t(e))) {
                if (dragged.size() <= std::size_t(e))
                    dragged.resize(TimelineRowModel::elementIdBits);
                dragged.set(std::size_t(e));
            } else if (x < g) {
                paintElement(painter, QRect(x, m_top + 1, g - x, m_rowHeight - 1), std::uint32_t(e),
                             lastTime - prev > 0);
            }
        }
        prev = d;
        x = g;
        lastTime = d;
        ++s;
    }
    if (dragged.any())
        paintDraggedElements(painter, dragged);
    painter.restore();
}

void TimelineRowRenderer::paintElement(QPainter& painter, const QRect& rect,
                                       std::uint32_t elementId, bool clippedLeft)
{
    // The palette of the widget painted on, the application's otherwise.
    const auto* widget = dynamic_cast<const QWidget*>(painter.device());
    const QPalette palette = widget ? widget->palette() : QPalette();
    QPen pen(palette.color(QPalette::WindowText), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    if (m_elementEditor.isDragged(elementId))
        painter.setBrush(palette.color(QPalette::AlternateBase));
    else if (m_elementEditor.isSelected(elementId))
        painter.setBrush(palette.color(QPalette::Highlight));
    else
        painter.setBrush(Qt::NoBrush);
    const double halfPen = pen.widthF() / 2.0;
    const QRectF box(rect.x(), rect.y() + halfPen, rect.width(), rect.height() - 2 * halfPen);
    painter.drawRect(box);

    const double opacity = painter.opacity();
    if (clippedLeft)
        painter.setOpacity(opacity * 0.5);
    const TimelineEl& element = m_rowModel.getElement(elementId);
    if (element.value.type() == scenePresetType) {
        const QString name = m_rowModel.getElementName(elementId);
        if (!name.isEmpty()) {
            const QRect textRect(rect.x() + 2, rect.y() + 2, rect.width() - 4, rect.height());
            const QString elided =
                painter.fontMetrics().elidedText(name, Qt::ElideRight, rect.width() - 4);
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
    } else {
        const int side = rect.height() - 6;
        if (side > 0) {
            const QPixmap pixmap =
                m_rowModel.getElementIcon(elementId).pixmap(side, QIcon::Normal, QIcon::Off);
            if (!pixmap.isNull() && rect.width() > 4 + pixmap.width() / pixmap.devicePixelRatio())
                painter.drawPixmap(QRect(rect.x() + 2, rect.y() + 3, side, side), pixmap);
        }
    }
    painter.setOpacity(opacity);
}

void TimelineRowRenderer::paintDraggedElements(QPainter& painter, const bitvector& elementIds)
{
    const double opacity = painter.opacity();
    painter.setOpacity(0.5);
    for (auto id = elementIds.find_first(); id != bitvector::npos; id = elementIds.find_next(id)) {
        const TimelineElSpan span = m_elementEditor.getDragSpan(std::uint32_t(id));
        if (!m_mapper.containsTime(span.start) && !m_mapper.containsTime(span.end))
            continue;
        const int x1 = m_mapper.clampPos(m_mapper.timeToPos(span.start));
        const int x2 = m_mapper.clampPos(m_mapper.timeToPos(span.end));
        paintElement(painter, QRect(x1, m_top + 1, x2 - x1, m_rowHeight - 1), std::uint32_t(id),
                     m_mapper.clampTime(span.start) - span.start > 0);
    }
    painter.setOpacity(opacity);
}
