// One box of the touch schedule page's day columns: a laid-out item of the schedule layout
// joined with its event's name, colour and recurrence flag, and the short time text the box
// shows ("9:05 - 9:35", "From 22:00", "Until 02:00", "All day").
#pragma once

#include "touch/models/event_display_data_cache.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <cstdint>

namespace Scheduling {
namespace Views {
class Item;
}
} // namespace Scheduling

namespace Touch {

class ScheduleViewItem
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleViewItem)

public:
    // The item is not owned and must outlive this record.
    ScheduleViewItem(const Scheduling::Views::Item* item,
                     const EventDisplayDataCache::DisplayData& displayData);

    const Scheduling::Views::Item* item() const { return m_item; }
    QString name() const { return m_name; }
    // An empty format means "h:mm".
    QString timeRange(const QString& timeFormat) const;
    QColor colour() const { return m_colour; }
    bool showRecurrence() const { return m_showRecurrence; }
    std::int32_t eventId() const;
    int startPoint() const;
    int endPoint() const;
    std::int32_t overlapPosition() const;
    QDate instanceStartDate() const;

private:
    const Scheduling::Views::Item* m_item;
    QString m_name;
    QColor m_colour;
    bool m_showRecurrence;
};

} // namespace Touch
