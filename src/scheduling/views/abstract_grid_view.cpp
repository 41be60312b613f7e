#include "scheduling/views/abstract_grid_view.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"
#include "zelkor_core/assertions.h"

namespace Scheduling {

AbstractGridView::AbstractGridView(QWidget* parent) : AbstractView(1, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    relayout();
}

QSize AbstractGridView::logicalSize() const
{
    return QSize(m_columns, m_rows);
}

QSize AbstractGridView::stepSize() const
{
    return QSize(1, 1);
}

Views::ViewLayout AbstractGridView::layout() const
{
    return Views::ViewLayout{logicalSize(), 1, m_rows};
}

void AbstractGridView::setGridSize(const QSize& size)
{
    const int columns = std::max(1, size.width());
    const int rows = std::max(1, size.height());
    if (columns == m_columns && rows == m_rows)
        return;
    m_columns = columns;
    m_rows = rows;
    relayout();
}

void AbstractGridView::setColumnCount(int columns)
{
    setGridSize(QSize(columns, m_rows));
}

void AbstractGridView::setRowCount(int rows)
{
    setGridSize(QSize(m_columns, rows));
}

void AbstractGridView::datesChanged()
{
    const int rows = std::max(1, dateMapper()->dayCount() / std::max(1, m_columns));
    if (m_columns < 1 || rows != m_rows) {
        m_columns = std::max(1, m_columns);
        m_rows = rows;
        relayout();
    }
    markLayoutDirty();
    viewport()->update();
}

void AbstractGridView::useMonthLayout()
{
    auto mapper = std::make_unique<WeekAlignedMonthDateMapper>();
    const DateMapper* installed = mapper.get();
    AbstractView::setDateMapper(std::move(mapper));
    setGridSize(QSize(7, 5));
    auto days = std::make_unique<DayOfWeekHeaderBuilder>(QFont());
    days->setDateMapper(installed);
    days->setLogicalSize(logicalSize());
    std::unique_ptr<ViewHeaderBuilder> builder = std::move(days);
    setBuilder(builder);
}

QPoint AbstractGridView::cellAtIndex(int index) const
{
    int column = index % m_columns;
    int row = index / m_columns;
    if (column < 0) {
        column += m_columns;
        --row;
    }
    return QPoint(column, row);
}

QString AbstractGridView::dayLabel(const QDate& date) const
{
    return QString::number(date.day());
}

std::vector<ViewLabel> AbstractGridView::dayLabels(int alignment) const
{
    std::vector<ViewLabel> labels;
    const DateMapper& mapper = *dateMapper();
    int n = 0;
    for (QDate day = mapper.firstDate(); day.isValid() && day <= mapper.lastDate();
         day = day.addDays(1), ++n) {
        ViewLabel label;
        label.text = QStaticText(dayLabel(day));
        label.cell = cellAtIndex(n);
        label.alignment = alignment;
        labels.push_back(label);
    }
    return labels;
}

QDateTime AbstractGridView::dateTimeAt(const QPoint& cell) const
{
    if (cell.x() < 0 || cell.x() > m_columns)
        return QDateTime();
    return QDateTime(firstDate().addDays(qint64(cell.y()) * m_columns + cell.x()), QTime(0, 0),
                     Qt::UTC);
}

QPoint AbstractGridView::cellAt(const QDateTime& dateTime, bool roundUp) const
{
    QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (roundUp && (time.hour() != 0 || time.minute() != 0 || time.second() != 0))
        date = date.addDays(1);
    const std::optional<int> index = dateMapper()->indexOf(date);
    return index ? cellAtIndex(*index) : QPoint(0, 0);
}

QPointF AbstractGridView::pointAt(const QDateTime&) const
{
    return QPointF(0, 0);
}

std::vector<std::unique_ptr<Views::Item>>
AbstractGridView::createItems(const EventInstance& occurrence)
{
    std::vector<std::unique_ptr<Views::Item>> items;
    const QDateTime& start = occurrence.start;
    if (!start.isValid() || occurrence.duration < 0)
        return items;
    const DateMapper& mapper = *dateMapper();
    const QDate first = mapper.firstDate();
    const QDate last = mapper.lastDate();
    const int extraDays = occurrence.getExtraDays();
    const QDate startDay = start.date();
    const QDate endDay = startDay.addDays(extraDays);
    if (!mapper.contains(startDay) && !mapper.contains(endDay) &&
        !(startDay < first && endDay > last))
        return items;
    const int before = int(std::max<qint64>(0, startDay.daysTo(first)));
    const int offset = int(std::max<qint64>(0, first.daysTo(startDay)));
    const int segments = (offset % m_columns + extraDays - before) / m_columns + 1;
    const QDate firstSegmentDay = startDay.addDays(before);
    const int firstIndex = int(first.daysTo(firstSegmentDay));
    const QPoint firstCell = cellAtIndex(firstIndex);
    const QDate rowStart = firstSegmentDay.addDays(-firstCell.x());
    int placed = 0;
    for (int i = 0; i < segments; ++i) {
        const QDate day = i == 0 ? firstSegmentDay : rowStart.addDays(qint64(i) * m_columns);
        const int column = i == 0 ? firstCell.x() : 0;
        const int span = i == segments - 1 ? extraDays + 1 - before - placed : m_columns - column;
        placed += span;
        if (!mapper.contains(day))
            continue;
        const std::optional<int> positionInView = mapper.indexOf(day);
        ZELKOR_ASSERT(positionInView);
        items.push_back(
            std::make_unique<Views::Item>(cellAtIndex(*positionInView), span, &occurrence));
    }
    const QDateTime end = start.addSecs(occurrence.duration);
    if (items.size() == 1) {
        const bool wholeDays = start.time() == QTime(0, 0) && end.time() == QTime(0, 0);
        items.front()->partKind =
            items.front()->span == m_columns && wholeDays ? Views::FullSpan : Views::Single;
    } else if (!items.empty()) {
        for (const auto& item : items)
            item->partKind = Views::Middle;
        if (startDay >= firstSegmentDay)
            items.front()->partKind = Views::First;
        if (endDay <= last)
            items.back()->partKind = Views::Last;
    }
    linkOccurrenceItems(items);
    return items;
}

} // namespace Scheduling
