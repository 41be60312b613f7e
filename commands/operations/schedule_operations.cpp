#include "commands/operations/schedule_operations.h"

#include "operations/schedule_event_removal.h"

#include "scheduling/astronomical_time_source.h"
#include "scheduling/event/series_dates.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"

#include <QCoreApplication>

#include <stdexcept>
#include <utility>

namespace TovikOperations {

namespace {

constexpr int scheduleDatabase = 0;
constexpr std::uint32_t noTarget = 0xFFFFFFFFu;

SiteSunTimesFactory& siteSunTimesFactory()
{
    static SiteSunTimesFactory factory;
    return factory;
}

// The answer without a site: no sun event is known on any day.
class UnknownSunTimes : public Scheduling::AstronomicalTimeSource
{
public:
    QDateTime nauticalDawn(const QDateTime&) override { return {}; }
    QDateTime civilDawn(const QDateTime&) override { return {}; }
    QDateTime sunrise(const QDateTime&) override { return {}; }
    QDateTime sunset(const QDateTime&) override { return {}; }
    QDateTime civilDusk(const QDateTime&) override { return {}; }
    QDateTime nauticalDusk(const QDateTime&) override { return {}; }
};

Archive::ObjectPtr<Tovik::SchedulingEvent> editEvent(std::uint32_t eventId)
{
    auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(eventId, scheduleDatabase);
    if (!event)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, eventId,
                                         getArrayIdForType<Tovik::SchedulingEvent>());
    return event;
}

// The extent starts at the new date and time of day and keeps its length.
void moveExtent(Scheduling::Extent& extent, const QDateTime& start,
                Scheduling::AstronomicalTimeSource& calculator)
{
    if (extent.getEndType() != Scheduling::EventEndType::Auto)
        extent.setDuration(extent.getDurationSeconds(calculator));
    extent.setStartDate(start.date());
    extent.setStartTime(start.time());
}

} // namespace

Archive::ObjectPtr<Tovik::SchedulingEvent> createSchedule(int dbId)
{
    auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
    event->setTargetType(noTarget);
    event->setTargetId(noTarget);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Tovik::SchedulingEvent>(), id, event, dbId);
    return Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(id, dbId);
}

void moveEvent(std::uint32_t eventId, const QDateTime& start,
               Scheduling::AstronomicalTimeSource& calculator)
{
    moveExtent(editEvent(eventId)->extent(), start, calculator);
}

void moveEventOccurrence(std::uint32_t eventId, const QDate& seriesDate, const QDateTime& start,
                         Scheduling::AstronomicalTimeSource& calculator)
{
    moveExtent(editEvent(eventId)->modificationFor(seriesDate), start, calculator);
}

void deleteFirstInstance(Tovik::SchedulingEvent& event,
                         Scheduling::AstronomicalTimeSource& calculator)
{
    QList<QDate> occurrences = Scheduling::seriesDates(event, calculator, 2);
    if (!occurrences.isEmpty() && occurrences.first() == event.extent().getStartDate())
        occurrences.removeFirst();
    // Dropping the only occurrence would leave an event that never happens.
    if (occurrences.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("TovikOperations",
                                        "The first occurrence cannot be removed: the event has no "
                                        "further occurrence.")
                .toStdString());
    event.extent().moveToDate(occurrences.first());
    Scheduling::RecurrenceEnd& end = event.recurrenceEnd();
    if (end.getType() == Scheduling::RecurrenceEndType::Count)
        end.setCount(end.getCount() - 1);
}

std::uint32_t createEventFromOccurrence(const Tovik::SchedulingEvent& event, const QDate& date)
{
    const auto occurrence = createSchedule(scheduleDatabase);
    occurrence->setTargetId(event.targetId());
    occurrence->setTargetType(event.targetType());
    // The base extent moved to the date keeps the start, the duration and the distance of an
    // end date from the start date.
    Scheduling::Extent extent = event.extent();
    extent.moveToDate(date);
    occurrence->setExtent(extent);
    PendaxOperations::registerScheduleEvent(*occurrence);
    return occurrence->id;
}

std::uint32_t createEventFromOccurrence(std::uint32_t eventId, const QDate& date)
{
    const auto event =
        Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(eventId, scheduleDatabase);
    if (!event)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, eventId,
                                         getArrayIdForType<Tovik::SchedulingEvent>());
    return createEventFromOccurrence(*event, date);
}

std::uint32_t editEventInstance(std::uint32_t eventId, const QDate& date)
{
    const auto current =
        Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(eventId, scheduleDatabase);
    if (current && !current->recurrencePattern().isRecurring())
        return eventId;
    const auto event = editEvent(eventId);
    if (date == event->extent().getStartDate()) {
        const auto sunTimes = makeSiteSunTimes();
        deleteFirstInstance(*event, *sunTimes);
    } else {
        event->addExceptionDate(date);
    }
    return createEventFromOccurrence(*event, date);
}

std::unique_ptr<Scheduling::AstronomicalTimeSource> makeSiteSunTimes()
{
    if (const SiteSunTimesFactory& factory = siteSunTimesFactory()) {
        if (auto sunTimes = factory())
            return sunTimes;
    }
    return std::make_unique<UnknownSunTimes>();
}

void setSiteSunTimesFactory(SiteSunTimesFactory factory)
{
    siteSunTimesFactory() = std::move(factory);
}

} // namespace TovikOperations
