// Occurrences and items of one day for the item cache and item geometry tests: an item in a
// column lane covers the minutes of its occurrence.
#pragma once

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include <deque>
#include <memory>

class DayOccurrences
{
public:
    // An occurrence of event id from minute begin to minute end of 2024-03-04.
    const Scheduling::EventInstance* occurrence(int begin, int end, int id)
    {
        const QDateTime start(QDate(2024, 3, 4), QTime(0, 0).addSecs(begin * 60), Qt::UTC);
        m_occurrences.emplace_back(start, (end - begin) * 60, id, QDate(2024, 3, 4));
        return &m_occurrences.back();
    }

    // A column-view item in lane for minutes begin to end.
    std::unique_ptr<Scheduling::Views::Item> item(int lane, int begin, int end, int id = 1)
    {
        return std::make_unique<Scheduling::Views::Item>(QPoint(lane, begin), end - begin,
                                                         occurrence(begin, end, id));
    }

private:
    std::deque<Scheduling::EventInstance> m_occurrences;
};

// A column-view layout: lanes days of 1440 minutes.
inline Scheduling::Views::ViewLayout columnLayout(int lanes)
{
    return Scheduling::Views::ViewLayout{QSize(lanes, 1440), 2, lanes};
}
