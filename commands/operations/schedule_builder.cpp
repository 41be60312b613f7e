#include "commands/operations/schedule_builder.h"

#include "commands/operations/schedule_operations.h"
#include "commands/operations/time_id.h"

#include "appengine/usage_tracker.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/complex_schedule_tag.h"
#include "model/daily_update_tag_set.h"
#include "model/days_of_week_tag.h"
#include "model/opening_times_tag_set.h"
#include "model/tag_set.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/recurrence_flags.h"
#include "scheduling/scheduling_event.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <set>
#include <string>
#include <utility>

namespace TovikOperations {

namespace {

constexpr std::uint32_t noId = 0xFFFFFFFFu;
// Capacity of the tag array, the size of the usage tracker's tag sets.
constexpr std::size_t tagCapacity = 800;
constexpr std::int64_t secondsPerDay = 86400;
// The set's tag that is active during its open periods.
constexpr std::uint32_t periodsOpenTagIndex = 1;

Scheduling::AstroTime tagAstroTime(const AstroOrActualTimeTag& tag)
{
    return Scheduling::astroTimeFromAstronomicalEvent(
        static_cast<std::uint8_t>(tag.getAstronomicalEvent()), tag.getAstroOffset());
}

TimeId tagTimeId(const AstroOrActualTimeTag& tag)
{
    return tag.isAstronomical() ? TimeId(tagAstroTime(tag)) : TimeId(tag.actualTime());
}

// The start from the tag: its sun event with the offset, or its clock time.
void applyTagStart(Scheduling::Extent& extent, const AstroOrActualTimeTag& tag)
{
    if (tag.isAstronomical())
        extent.setStartAstroTime(tagAstroTime(tag));
    else
        extent.setStartTime(tag.actualTime());
}

Scheduling::RecurrencePattern dailyPattern()
{
    Scheduling::RecurrencePattern pattern;
    pattern.makeDaily(1);
    return pattern;
}

Scheduling::RecurrencePattern weeklyPattern(std::uint8_t days)
{
    Scheduling::RecurrencePattern pattern;
    pattern.makeWeekly(days);
    return pattern;
}

Scheduling::RecurrenceEnd endlessRecurrence()
{
    Scheduling::RecurrenceEnd end;
    end.setForever();
    return end;
}

// The first date on or after `from` that falls on the week day (0 Sunday .. 6 Saturday).
QDate firstDateOnWeekday(const QDate& from, int weekdayIndex)
{
    const int current = from.dayOfWeek() % 7; // Qt: Monday 1 .. Sunday 7
    return from.addDays(((weekdayIndex - current) % 7 + 7) % 7);
}

template <class T> Archive::ObjectPtr<T> editTag(std::uint32_t tagId, int dbId)
{
    return Archive::ObjectPtr<T>::edit(tagId, dbId);
}

template <class T> Archive::ConstObjectPtr<T> findTag(std::uint32_t tagId, int dbId)
{
    if (tagId == noId)
        return {};
    return Archive::ConstObjectPtr<T>::findCurrent(tagId, dbId);
}

} // namespace

ScheduleBuilder::ScheduleBuilder(int databaseId)
    : m_databaseId(databaseId), m_createdEventIds(eventCapacity)
{
}

void ScheduleBuilder::buildTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId, m_databaseId);
    if (tagSet)
        build(*tagSet);
}

void ScheduleBuilder::build(const TagSet& tagSet)
{
    switch (tagSet.type()) {
    case TagSet::Type::DayNight:
        buildDayNightTagSet(tagSet);
        break;
    case TagSet::Type::TwentyFourHourRhythm:
        buildTwentyFourHourRhythmTagSet(tagSet);
        break;
    case TagSet::Type::TypeOfDay:
        buildTypeOfDayTagSet(tagSet);
        break;
    case TagSet::Type::OpeningTimes:
        if (const auto* openingTimes = dynamic_cast<const OpeningTimesTagSet*>(&tagSet))
            buildOpeningTimesTagSet(*openingTimes);
        break;
    case TagSet::Type::Season:
        buildSeasonTagSet(tagSet);
        break;
    default:
        break;
    }
}

Archive::ObjectPtr<Tovik::SchedulingEvent> ScheduleBuilder::createEvent()
{
    auto event = createSchedule(m_databaseId);
    Zelkor::setBit(m_createdEventIds, event.id(), true);
    event->setTargetType(Tovik::SchedulingEvent::tagTarget);
    return event;
}

Archive::ObjectPtr<Tovik::SchedulingEvent> ScheduleBuilder::editEvent(std::uint32_t eventId) const
{
    if (eventId == noId)
        return {};
    return Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(eventId, m_databaseId);
}

void ScheduleBuilder::recordEventTagUsage(std::uint32_t tagId, std::uint32_t eventId) const
{
    if (m_databaseId != 0)
        return;
    UsageTracker::addEventTagUsage(Zelkor::makeBitvector(tagCapacity, tagId), eventId);
}

Archive::ObjectPtr<Tovik::SchedulingEvent>
ScheduleBuilder::tagEvent(std::uint32_t eventId, std::uint32_t tagId, bool& fresh)
{
    auto event = editEvent(eventId);
    fresh = !event;
    if (!fresh)
        return event;
    if (eventId != AutoScheduledObject::noEvent)
        reportMissingEvent(eventId, tagId);
    return createEvent();
}

void ScheduleBuilder::reportMissingEvent(std::uint32_t eventId, std::uint32_t tagId)
{
    reportError("schedule builder: event " + std::to_string(eventId) + " of tag " +
                    std::to_string(tagId) + " is missing; a new event is made",
                __LINE__, __FILE__);
}

void ScheduleBuilder::applyDayNightEnd(Scheduling::Extent& extent,
                                       const AstroOrActualTimeTag& endTag) const
{
    const QDate startDate = extent.getStartDate();
    if (!endTag.isAstronomical()) {
        extent.setEndDateTime(QDateTime(startDate, endTag.actualTime(), Qt::UTC));
        return;
    }
    const Scheduling::AstroTime endTime = tagAstroTime(endTag);
    extent.setEndAstroTime(endTime);
    AstronomicalEventCalculator calculator;
    calculator.setLocationFromProject(m_databaseId);
    const QDateTime end =
        Scheduling::resolveAstroTime(calculator, endTime, startDate, extent.getStartTime());
    // A sun event that does not occur that day leaves the end on the start date.
    extent.setEndDate(end.isValid() ? end.date() : startDate);
}

void ScheduleBuilder::buildDayNightTagSet(const TagSet& tagSet)
{
    const auto startTag = findTag<AstroOrActualTimeTag>(tagSet.tagAt(1), m_databaseId);
    const auto endTag = findTag<AstroOrActualTimeTag>(tagSet.tagAt(0), m_databaseId);
    if (!startTag || !endTag)
        return;
    const std::uint32_t startId = tagSet.tagAt(1);
    bool fresh = false;
    auto event = tagEvent(startTag->scheduledEventId(), startId, fresh);
    event->setTargetId(startId);
    Scheduling::Extent& extent = event->extent();
    extent.setStartDate(referenceDate());
    applyTagStart(extent, *startTag);
    applyDayNightEnd(extent, *endTag);
    if (!fresh)
        return;
    event->setRecurrencePattern(dailyPattern());
    event->setRecurrenceEnd(endlessRecurrence());
    editTag<AstroOrActualTimeTag>(startId, m_databaseId)->setScheduledEventId(event.id());
    recordEventTagUsage(startId, event.id());
}

void ScheduleBuilder::buildTwentyFourHourRhythmTagSet(const TagSet& tagSet)
{
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        const auto tag = findTag<AstroOrActualTimeTag>(tagId, m_databaseId);
        if (!tag)
            continue;
        bool fresh = false;
        auto event = tagEvent(tag->scheduledEventId(), tagId, fresh);
        event->setTargetId(tagId);
        Scheduling::Extent& extent = event->extent();
        extent.setStartDate(referenceDate());
        applyTagStart(extent, *tag);
        extent.setAutoEnd();
        if (!fresh)
            continue;
        event->setRecurrencePattern(dailyPattern());
        event->setRecurrenceEnd(endlessRecurrence());
        editTag<AstroOrActualTimeTag>(tagId, m_databaseId)->setScheduledEventId(event.id());
        recordEventTagUsage(tagId, event.id());
    }
}

void ScheduleBuilder::buildTypeOfDayTagSet(const TagSet& tagSet)
{
    const auto* daily = dynamic_cast<const DailyUpdateTagSet*>(&tagSet);
    const QTime updateTime = daily ? daily->updateTime() : QTime(0, 0);
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        const auto tag = findTag<DaysOfWeekTag>(tagId, m_databaseId);
        if (!tag)
            continue;
        std::uint8_t days = 0;
        for (std::uint8_t day = tag->firstDay(); day < DaysOfWeekTag::dayCount;
             day = tag->nextDay(day))
            days |= Scheduling::dayFlagOfWeekdayIndex(day);
        bool fresh = false;
        auto event = tagEvent(tag->scheduledEventId(), tagId, fresh);
        if (fresh) {
            event->setTargetId(tagId);
            Scheduling::Extent& extent = event->extent();
            extent.setStartDate(referenceDate());
            extent.setStartTime(updateTime);
            extent.setDuration(secondsPerDay);
            event->setRecurrencePattern(weeklyPattern(days));
            event->setRecurrenceEnd(endlessRecurrence());
            editTag<DaysOfWeekTag>(tagId, m_databaseId)->setScheduledEventId(event.id());
            recordEventTagUsage(tagId, event.id());
            continue;
        }
        event->setTargetId(tagId);
        const Scheduling::RecurrencePattern pattern = weeklyPattern(days);
        if (event->recurrencePattern() != pattern)
            event->setRecurrencePattern(pattern);
        if (event->extent().getStartTime() != updateTime)
            event->extent().setStartTime(updateTime);
    }
}

void ScheduleBuilder::applyOpenPeriod(Tovik::SchedulingEvent& event, const OpenPeriod& period)
{
    Scheduling::Extent& extent = event.extent();
    const QDate start = firstDateOnWeekday(referenceDate(), period.startDay);
    extent.setStartDate(start);
    extent.setStartTime(period.startTime);
    const bool wholeWeek = period.endDay == period.startDay && period.endTime <= period.startTime;
    extent.setEndDate(wholeWeek ? start.addDays(7) : firstDateOnWeekday(start, period.endDay));
    extent.setEndTime(period.endTime);
    Scheduling::RecurrencePattern pattern = event.recurrencePattern();
    pattern.setWeeklyDays(Scheduling::dayFlagOfWeekdayIndex(period.startDay));
    event.setRecurrencePattern(pattern);
}

void ScheduleBuilder::buildOpeningTimesTagSet(const OpeningTimesTagSet& tagSet)
{
    const std::uint32_t openTagId = tagSet.tagAt(periodsOpenTagIndex);
    const std::uint32_t tagSetId = tagSet.id;
    // The periods as they stand; each new event is written back into the set at once.
    const std::vector<OpenPeriod> periods = tagSet.openPeriods();
    for (const OpenPeriod& period : periods) {
        if (period.id != OpenPeriod::noEvent) {
            if (auto event = editEvent(period.id))
                applyOpenPeriod(*event, period);
            continue;
        }
        auto event = createEvent();
        applyOpenPeriod(*event, period);
        event->setRecurrencePattern(
            weeklyPattern(Scheduling::dayFlagOfWeekdayIndex(period.startDay)));
        event->setRecurrenceEnd(endlessRecurrence());
        event->setTargetId(openTagId);
        if (auto openTag = editTag<ComplexScheduleTag>(openTagId, m_databaseId))
            openTag->appendScheduledEvent(event.id());
        auto editedSet = Archive::ObjectPtr<OpeningTimesTagSet>::edit(tagSetId, m_databaseId);
        std::vector<OpenPeriod> stored = editedSet->openPeriods();
        for (OpenPeriod& entry : stored) {
            if (entry.id == OpenPeriod::noEvent) {
                entry.id = event.id();
                break;
            }
        }
        editedSet->setOpenPeriods(stored);
        recordEventTagUsage(openTagId, event.id());
    }
}

std::map<QDate, Archive::ConstObjectPtr<AnnualEventTag>>
ScheduleBuilder::seasonStartDates(const TagSet& tagSet) const
{
    std::map<QDate, Archive::ConstObjectPtr<AnnualEventTag>> dates;
    const int year = referenceDate().year();
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        if (auto tag = findTag<AnnualEventTag>(tagId, m_databaseId))
            dates.emplace(QDate(year, tag->month(), tag->day()), std::move(tag));
    }
    return dates;
}

void ScheduleBuilder::buildSeasonTagSet(const TagSet& tagSet)
{
    const auto* daily = dynamic_cast<const DailyUpdateTagSet*>(&tagSet);
    const QTime updateTime = daily ? daily->updateTime() : QTime(0, 0);
    const auto dates = seasonStartDates(tagSet);
    for (auto it = dates.begin(); it != dates.end(); ++it) {
        const QDate start = it->first;
        const Archive::ConstObjectPtr<AnnualEventTag>& tag = it->second;
        const std::uint32_t tagId = tag->id;
        const auto next = std::next(it);
        const QDate end = next != dates.end() ? next->first : dates.begin()->first.addYears(1);
        bool fresh = false;
        auto event = tagEvent(tag->scheduledEventId(), tagId, fresh);
        if (fresh) {
            event->setTargetId(tagId);
            Scheduling::Extent& extent = event->extent();
            extent.setStartDate(start);
            extent.setStartTime(updateTime);
            extent.setEndDate(end);
            extent.setEndTime(updateTime);
            Scheduling::RecurrencePattern pattern;
            pattern.makeYearly();
            event->setRecurrencePattern(pattern);
            event->setRecurrenceEnd(endlessRecurrence());
            editTag<AnnualEventTag>(tagId, m_databaseId)->setScheduledEventId(event.id());
            recordEventTagUsage(tagId, event.id());
            continue;
        }
        event->setTargetId(tagId);
        Scheduling::Extent& extent = event->extent();
        extent.setStartDate(start);
        extent.setEndDate(end);
        if (extent.getStartTime() != updateTime) {
            extent.setStartTime(updateTime);
            extent.setEndTime(updateTime);
        }
    }
}

std::uint32_t ScheduleBuilder::nextTagByTime(const TagSet& tagSet, std::uint32_t tagId) const
{
    // orderTagsByTimeId: a time already present keeps its first tag.
    std::map<TimeId, std::uint32_t> order;
    for (const std::uint32_t id : tagSet.tagIds()) {
        if (const auto tag = findTag<AstroOrActualTimeTag>(id, m_databaseId))
            order.emplace(tagTimeId(*tag), id);
    }
    const auto tag = findTag<AstroOrActualTimeTag>(tagId, m_databaseId);
    if (!tag)
        return noId;
    const auto it = order.find(tagTimeId(*tag));
    if (it == order.end())
        return noId;
    const auto next = std::next(it);
    return next != order.end() ? next->second : order.begin()->second;
}

std::uint32_t ScheduleBuilder::nextSeasonTag(const TagSet& tagSet, std::uint32_t tagId) const
{
    const auto dates = seasonStartDates(tagSet);
    const auto tag = findTag<AnnualEventTag>(tagId, m_databaseId);
    if (dates.empty() || !tag)
        return noId;
    const auto it = dates.find(QDate(referenceDate().year(), tag->month(), tag->day()));
    if (it == dates.end())
        return noId;
    const auto next = std::next(it);
    return next != dates.end() ? next->second->id : dates.begin()->second->id;
}

} // namespace TovikOperations
