#include "touch/models/schedule_view_item.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

namespace Touch {

ScheduleViewItem::ScheduleViewItem(const Scheduling::Views::Item* item,
                                   const EventDisplayDataCache::DisplayData& displayData)
    : m_item(item), m_name(displayData.name), m_colour(displayData.colour),
      m_showRecurrence(displayData.flag)
{
}

QString ScheduleViewItem::timeRange(const QString& timeFormat) const
{
    using Scheduling::Views::PartKind;
    if (!m_item || !m_item->occurrence)
        return QString();
    const QString format = timeFormat.isEmpty() ? QStringLiteral("h:mm") : timeFormat;
    // The time parts of the held date-times, as they stand.
    const QDateTime start = m_item->occurrence->start;
    const QTime startTime = start.time();
    const QTime endTime = start.addSecs(m_item->occurrence->duration).time();
    switch (m_item->partKind) {
    case PartKind::Single:
        return startTime.toString(format) + QStringLiteral(" - ") + endTime.toString(format);
    case PartKind::FullSpan:
    case PartKind::Middle:
        return tr("All day");
    case PartKind::First:
        return tr("From %1").arg(startTime.toString(format));
    case PartKind::Last:
        return tr("Until %1").arg(endTime.toString(format));
    default:
        return QString();
    }
}

std::int32_t ScheduleViewItem::eventId() const
{
    return m_item ? m_item->eventId : -1;
}

int ScheduleViewItem::startPoint() const
{
    return m_item ? m_item->positionAlong(2) : 0;
}

int ScheduleViewItem::endPoint() const
{
    return m_item ? m_item->positionAlong(2) + m_item->span : 0;
}

std::int32_t ScheduleViewItem::overlapPosition() const
{
    return m_item ? m_item->stackIndex : 0;
}

QDate ScheduleViewItem::instanceStartDate() const
{
    return m_item && m_item->occurrence ? m_item->occurrence->start.date() : QDate();
}

} // namespace Touch
