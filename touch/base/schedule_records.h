// The records that travel on a touch station's schedule channel: the occurrences of a time
// range, the description of one event's series and of one occurrence, and the three edits the
// station sends (a new event, a changed series, a changed occurrence).
#pragma once

#include "touch/base/time_since_epoch.h"

#include "scheduling/event/event_series.h"
#include "scheduling/event/extent.h"

#include <QDate>
#include <QMetaType>

#include <cstdint>
#include <vector>

namespace Touch {

// One occurrence as the controller sends it.
struct EventInstanceData
{
    TimeSinceEpoch start;
    std::int64_t duration = 0;
    std::int32_t eventId = -1;
};

using EventInstanceDataContainer = std::vector<EventInstanceData>;

// An event's series: base extent, recurrence, exceptions and per-date modified extents.
struct EventSeriesDetails
{
    std::int32_t eventId = -1;
    Scheduling::EventSeries series;
};

// One occurrence of an event: its extent and the series date it belongs to.
struct EventInstanceDetails
{
    std::int32_t eventId = -1;
    Scheduling::Extent extent;
    QDate seriesDate;
};

// A new event: the edited extent, no recurrence.
struct NewEventRecord
{
    EventSeriesDetails details;
};

// The edited fields (the change mask) of an event's series.
struct SeriesChangeRecord
{
    std::int32_t eventId = -1;
    std::uint32_t changeMask = 0;
    EventSeriesDetails details;
};

// The edited fields of one occurrence, named by its series date.
struct InstanceChangeRecord
{
    std::int32_t eventId = -1;
    QDate seriesDate;
    std::uint32_t changeMask = 0;
    Scheduling::Extent extent;
};

// Registers the records and the time type with Qt's meta-types; any number of calls.
void registerScheduleMetaTypes();

} // namespace Touch

Q_DECLARE_METATYPE(Touch::EventInstanceDataContainer)
Q_DECLARE_METATYPE(Touch::EventSeriesDetails)
Q_DECLARE_METATYPE(Touch::EventInstanceDetails)
