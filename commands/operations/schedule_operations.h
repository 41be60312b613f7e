// The project's scheduling events (typed array 52): made, moved as a whole or one occurrence at
// a time, their series started one occurrence later, and one occurrence cut out into an event of
// its own. The schedule builder, the schedule helper and the event undo commands call these
// inside their open edit transaction; database errors pass through as Archive::archive_exception.
// Sun-dependent times are resolved with the site's sun times that the caller hands in.
#pragma once

#include "scheduling/scheduling_event.h"

// The const pointer first: it completes the object pointer it includes.
#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>

namespace Scheduling {
class AstronomicalTimeSource;
}

namespace TovikOperations {

// A new event with an id of its own in that database: a null extent, no recurrence, and no
// object to activate (kind and id -1).
Archive::ObjectPtr<Tovik::SchedulingEvent> createSchedule(int dbId = 0);

// Moves a one-off event to start at the new date and time of day: a sun-event start becomes
// that fixed time, and an explicit end becomes a duration of the event's present length, so
// that the end follows the start. An Auto end stays.
void moveEvent(std::uint32_t eventId, const QDateTime& start,
               Scheduling::AstronomicalTimeSource& calculator);
// The same for the occurrence of a recurring event on the series date, through its
// modification (made first as the base extent moved to that date).
void moveEventOccurrence(std::uint32_t eventId, const QDate& seriesDate, const QDateTime& start,
                         Scheduling::AstronomicalTimeSource& calculator);

// Starts the series at its next occurrence: the base extent moves there with its end date, and
// a count end counts one occurrence less. A series without an occurrence after the first is
// refused with std::runtime_error and left unchanged.
void deleteFirstInstance(Tovik::SchedulingEvent& event,
                         Scheduling::AstronomicalTimeSource& calculator);

// A new one-off event in the project shaped like the event's occurrence on the date: the same
// object, start and length, ending as many days after the date as the event's own end lies
// after its start, and entered under that object in the usage records. Its id.
std::uint32_t createEventFromOccurrence(const Tovik::SchedulingEvent& event, const QDate& date);
std::uint32_t createEventFromOccurrence(std::uint32_t eventId, const QDate& date);

// The event the user edits for the date: a one-off event itself; for a recurring event the
// occurrence is taken out of the series (its first occurrence dropped, or the date made an
// exception) and a one-off event made of it. Refused as deleteFirstInstance is.
std::uint32_t editEventInstance(std::uint32_t eventId, const QDate& date);

// The sun times at the project's site, made anew for each edit that resolves with them (an
// AstronomicalEventCalculator placed at the project's location); the application installs the
// factory. Without one every sun event counts as not occurring.
using SiteSunTimesFactory = std::function<std::unique_ptr<Scheduling::AstronomicalTimeSource>()>;
void setSiteSunTimesFactory(SiteSunTimesFactory factory);
// The installed factory's sun times; without a factory (or when it gives none), sun times in
// which no sun event occurs.
std::unique_ptr<Scheduling::AstronomicalTimeSource> makeSiteSunTimes();

} // namespace TovikOperations
