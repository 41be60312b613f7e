#include "scheduling/views/abstract_column_view.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/time_of_day_header_builder.h"
#include "zelkor_core/assertions.h"

namespace Scheduling {

namespace {

constexpr int columnMinutes = 1440;

} // namespace

AbstractColumnView::AbstractColumnView(QWidget* parent) : AbstractView(2, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    std::unique_ptr<ViewHeaderBuilder> builder =
        std::make_unique<TimeOfDayHeaderBuilder>(QFont(), 5);
    setBuilder(builder);
    relayout();
}

void AbstractColumnView::setDateMapper(std::unique_ptr<DateMapper> mapper)
{
    ZELKOR_ASSERT(mapper);
    const int days = mapper->dayCount();
    if (days > 0 && days != m_columns) {
        m_columns = days;
        relayout();
    }
    AbstractView::setDateMapper(std::move(mapper));
}

void AbstractColumnView::setColumnCount(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    relayout();
}

QSize AbstractColumnView::logicalSize() const
{
    return QSize(m_columns, columnMinutes);
}

QSize AbstractColumnView::stepSize() const
{
    return QSize(1, 60);
}

Views::ViewLayout AbstractColumnView::layout() const
{
    return Views::ViewLayout{logicalSize(), 2, m_columns};
}

QDateTime AbstractColumnView::dateTimeAt(const QPoint& cell) const
{
    if (cell.y() < 0 || cell.y() > columnMinutes)
        return QDateTime();
    const bool dayEnd = cell.y() == columnMinutes;
    const QDate date = firstDate().addDays(cell.x() + (dayEnd ? 1 : 0));
    return QDateTime(date, QTime(0, 0).addSecs(dayEnd ? 0 : cell.y() * 60), Qt::UTC);
}

QPoint AbstractColumnView::cellAt(const QDateTime& dateTime, bool) const
{
    const std::optional<int> index = dateMapper()->indexOf(dateTime.date());
    if (!index)
        return QPoint(0, 0);
    return QPoint(*index, minutesOfDay(dateTime.time()));
}

QPointF AbstractColumnView::pointAt(const QDateTime&) const
{
    return QPointF(0, 0);
}

std::vector<std::unique_ptr<Views::Item>>
AbstractColumnView::createItems(const EventInstance& occurrence)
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
    const QDateTime end = start.addSecs(occurrence.duration);
    const bool endShown =
        mapper.containsInstant(end) && end != QDateTime(first, QTime(0, 0), Qt::UTC);
    const bool spansRange = startDay < first && endDay > last;
    if (!mapper.contains(startDay) && !endShown && !spansRange)
        return items;
    const std::int64_t total = std::max<std::int64_t>(0, occurrence.duration / 60);
    std::int64_t placed = 0;
    for (int i = 0; i <= extraDays; ++i) {
        const QDate day = startDay.addDays(i);
        if (day > last)
            break;
        const int startMinute = i == 0 ? minutesOfDay(start.time()) : 0;
        const std::int64_t length =
            i == extraDays ? total - placed : std::int64_t(columnMinutes - startMinute);
        placed += length;
        if (!mapper.contains(day))
            continue;
        const std::optional<int> positionInView = mapper.indexOf(day);
        ZELKOR_ASSERT(positionInView);
        auto item = std::make_unique<Views::Item>(QPoint(*positionInView, startMinute), int(length),
                                                  &occurrence);
        if (extraDays == 0)
            item->partKind = start.time() == QTime(0, 0) && end.time() == QTime(0, 0)
                                 ? Views::FullSpan
                                 : Views::Single;
        else
            item->partKind = i == 0 ? Views::First : i == extraDays ? Views::Last : Views::Middle;
        items.push_back(std::move(item));
    }
    linkOccurrenceItems(items);
    return items;
}

} // namespace Scheduling
