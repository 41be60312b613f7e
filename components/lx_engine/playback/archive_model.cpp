#include "components/lx_engine/playback/archive_model.h"

#include "components/lx_engine/playback/committed_object.h"

#include "scheduling/event/event.h"
#include "scheduling/event/series_dates.h"

#include "archive/object_iterator_base.h"

#include <QTime>

#include <algorithm>
#include <utility>
#include <vector>

namespace Scheduling {

namespace {

// How many further days than its start day an extent's resolved end lies (an end at exactly
// midnight counts one day less); 0 when it cannot be resolved or ends before it starts.
qint64 extraDaysOf(const QDateTime& start, const QDateTime& end)
{
    if (!start.isValid() || !end.isValid())
        return 0;
    qint64 days = start.daysTo(end);
    if (end.time() == QTime(0, 0))
        --days;
    return std::max<qint64>(days, 0);
}

// How many days after its series date an occurrence may start: a sun-event start with a positive
// offset (two hours after a late sunset) falls on a later day.
qint64 startShiftDaysOf(const Event& event, const QDateTime& firstStart)
{
    const Extent& extent = event.extent();
    qint64 days = 0;
    if (firstStart.isValid())
        days = std::max<qint64>(extent.getStartDate().daysTo(firstStart.date()), 0);
    if (extent.getStartTimeType() == TimeType::Astronomical) {
        const std::int64_t offset = extent.getStartAstroTime().offset;
        if (offset > 0)
            days = std::max<qint64>(days, (offset + 86399) / 86400);
    }
    return days;
}

// How many days after its series date an occurrence may end at a sun event: the stored days from
// start to end, and a positive offset (two hours after a late sunset) a day later again. The
// first occurrence does not tell, as the sun comes later in summer than on that day, or not at
// all (the polar night).
qint64 sunEndDaysOf(const Event& event)
{
    const Extent& extent = event.extent();
    if (extent.getEndType() != EventEndType::AstronomicalEvent)
        return 0;
    qint64 days = std::max<qint64>(extent.getStartDate().daysTo(extent.getEndDate()), 0);
    const std::int64_t offset = extent.getEndAstroTime().offset;
    if (offset > 0)
        days += (offset + 86399) / 86400;
    return days;
}

// The resolved day an extent starts and ends on; the stored start date where it does not
// resolve.
std::pair<QDate, QDate> extentDays(const Extent& extent, AstronomicalTimeSource& calculator)
{
    const QDateTime start = extent.getStartDateTime(calculator);
    const QDate startDay = start.isValid() ? start.date() : extent.getStartDate();
    const QDateTime end = extent.getEndDateTimeFrom(start, calculator);
    return {startDay, end.isValid() ? end.date() : startDay};
}

bool sameTiming(const Event& a, const Event& b)
{
    return a.extent() == b.extent() && a.recurrencePattern() == b.recurrencePattern() &&
           a.recurrenceEnd() == b.recurrenceEnd() && a.exceptions() == b.exceptions() &&
           a.modifications() == b.modifications();
}

std::int32_t eventIdOf(const Event& event)
{
    return static_cast<std::int32_t>(event.id);
}

} // namespace

ArchiveModel::ArchiveModel(Archive::ArrayId arrayId, AstronomicalTimeSource* calculator,
                           QObject* parent)
    : AbstractModel(parent), m_arrayId(arrayId), m_calculator(calculator)
{
}

ArchiveModel::~ArchiveModel() = default;

void ArchiveModel::loadRange(const QDate& first, const QDate& last)
{
    if (m_calculator != nullptr && Archive::getArray(m_arrayId) != nullptr) {
        Archive::ObjectIteratorBase events(m_arrayId);
        while (events.next()) {
            const Archive::ConstObjectPtr<Event> event(events.current());
            if (event)
                addEventInstances(*event, first, last);
        }
    }
    trimAutoEnds();
    afterLoad();
    if (reachesBeforeRange())
        dropEndedBeforeRange();
    emit scheduleChanged();
}

bool ArchiveModel::addEventInstances(const Event& event, const QDate& first, const QDate& last)
{
    if (m_calculator == nullptr || !first.isValid() || !last.isValid())
        return false;
    // Events without a start, or whose repetition ends before they start, give nothing.
    if (!event.extent().getStartDate().isValid() || !event.isRecurrenceEndValid())
        return false;
    if (!acceptsEvent(event))
        return false;
    AstronomicalTimeSource& calculator = *m_calculator;

    // The series dates whose occurrences can reach the range: those of earlier days whose
    // occurrences start later than their day or last into the range.
    const QDateTime firstStart = event.getStartDateTime(calculator);
    const QDate lastingFrom =
        first.addDays(-extraDaysOf(firstStart, event.getEndDateTime(calculator)));
    QDate hi = last.addDays(1);
    QDate reach = lastingFrom;
    for (const auto& [seriesDate, modified] : event.modifications()) {
        const auto [startDay, endDay] = extentDays(modified, calculator);
        if (startDay.isValid() && startDay <= hi && endDay >= lastingFrom) {
            reach = std::min(reach, seriesDate);
            hi = std::max(hi, seriesDate);
        }
    }
    const QDate lo = std::min({reach, lastingFrom.addDays(-startShiftDaysOf(event, firstStart)),
                               first.addDays(-sunEndDaysOf(event))});

    // The expansion's upper bound is exclusive.
    QList<QDate> dates =
        seriesDatesWithStart(event, calculator, lo, hi.addDays(1), m_includeSeriesStart);
    dates.erase(
        std::remove_if(dates.begin(), dates.end(), [&hi](const QDate& date) { return date > hi; }),
        dates.end());
    // The days looked at only for a start or a sun-event end later than on the first day:
    // their occurrences count only where they reach the range.
    QList<QDate> forLateStarts;
    for (const QDate& date : dates)
        if (date < reach)
            forLateStarts.append(date);
    if (reachesBeforeRange()) {
        const QDate before = lastDateBefore(event, reach);
        if (before.isValid() && !dates.contains(before))
            dates.append(before);
    }
    if (const std::optional<QList<QDate>> extra = extraOccurrenceDates(event, reach)) {
        for (const QDate& date : *extra) {
            if (date.isValid() && !dates.contains(date))
                dates.append(date);
        }
    }

    const QDateTime rangeStart(first, QTime(0, 0), Qt::UTC);
    bool added = false;
    for (const QDate& date : dates) {
        // An occurrence moved onto this date keeps the series date it was moved from.
        const Extent* modified = event.findModification(date);
        const auto [extent, seriesDate] =
            modified != nullptr ? std::make_pair(*modified, date) : event.getInstance(date);
        if (extent.isNull())
            continue;
        const std::int64_t duration = extent.getDurationSeconds(calculator);
        if (duration <= 0)
            continue;
        const QDateTime start = extent.getStartDateTime(calculator);
        if (modified == nullptr && extent.getEndType() != EventEndType::Auto &&
            forLateStarts.contains(date) && !(rangeStart < start.addSecs(duration)))
            continue;
        added |= insertInstance(makeInstance(start, duration, event, seriesDate));
    }
    return added;
}

QDate ArchiveModel::lastDateBefore(const Event& event, const QDate& before)
{
    // Mostly the occurrence of the day or week before; a monthly or yearly one needs more.
    for (const int days : {8, 40, 400}) {
        const QList<QDate> dates = seriesDatesWithStart(event, *m_calculator, before.addDays(-days),
                                                        before, m_includeSeriesStart);
        QDate latest;
        for (const QDate& date : dates)
            if (date < before && (!latest.isValid() || date > latest))
                latest = date;
        if (latest.isValid())
            return latest;
    }
    return QDate();
}

void ArchiveModel::dropEndedBeforeRange()
{
    const QDateTime start = getDateTimeRange().first;
    std::vector<std::pair<std::int32_t, QDateTime>> ended;
    for (const EventInstance& instance : instances())
        if (!(start < instance.getEndDateTime()))
            ended.emplace_back(instance.eventId, instance.start);
    for (const auto& [eventId, instanceStart] : ended)
        removeInstanceAt(eventId, instanceStart);
}

void ArchiveModel::trimAutoEnds()
{
    // Lengths are worked out over the unchanged cache, then applied.
    std::vector<std::pair<EventInstance, std::int64_t>> trimmed;
    std::vector<std::pair<std::int32_t, QDateTime>> dropped;
    for (const EventInstance& instance : instances()) {
        if (!hasAutoEnd(instance))
            continue;
        const std::int64_t duration = autoEndDuration(instance);
        if (duration <= 0)
            dropped.emplace_back(instance.eventId, instance.start);
        else
            trimmed.emplace_back(instance, duration == noLimit ? noLimitSeconds : duration);
    }
    for (const auto& [instance, duration] : trimmed)
        setInstanceDuration(instance, duration);
    for (const auto& [eventId, start] : dropped)
        removeInstanceAt(eventId, start);
}

void ArchiveModel::onArrayChanged(const Archive::ArrayChange<Event>& change)
{
    if (!isRangeValid())
        return;
    if (change.arrayId != Archive::INVALID_OBJECT && change.arrayId != m_arrayId)
        return;
    const auto [from, to] = getDateTimeRange();
    const QDate first = from.date();
    const QDate last = to.date();
    bool instancesChanged = false;
    bool objectsChanged = false;
    for (const auto& event : change.added)
        instancesChanged |= addEventInstances(*event, first, last);
    for (const auto& event : change.removed)
        instancesChanged |= removeEventInstances(eventIdOf(*event));
    for (const auto& [previous, current] : change.changed) {
        const std::int32_t eventId = eventIdOf(*current);
        if (!hasInstances(eventId)) {
            instancesChanged |= addEventInstances(*current, first, last);
        } else if (sameTiming(*previous, *current)) {
            objectsChanged |= targetChanged(*previous, *current);
        } else {
            instancesChanged |= removeEventInstances(eventId);
            instancesChanged |= addEventInstances(*current, first, last);
        }
    }
    if (instancesChanged && reachesBeforeRange()) {
        // An earlier occurrence dropped as ended may run into the range again (its competitor
        // gone): the whole range is made again.
        refresh();
    } else if (instancesChanged) {
        trimAutoEnds();
        afterChanges();
        emit scheduleChanged();
    } else if (objectsChanged) {
        emit scheduleObjectsChanged();
    }
}

bool ArchiveModel::acceptsEvent(const Event&)
{
    return true;
}

EventInstance ArchiveModel::makeInstance(const QDateTime& start, std::int64_t duration,
                                         const Event& event, const QDate& seriesDate)
{
    return EventInstance(start, duration, eventIdOf(event), seriesDate);
}

std::int64_t ArchiveModel::autoEndDuration(const EventInstance&)
{
    return Extent::autoDurationSeconds;
}

bool ArchiveModel::hasAutoEnd(const EventInstance&)
{
    return false;
}

std::optional<QList<QDate>> ArchiveModel::extraOccurrenceDates(const Event&, const QDate&)
{
    return std::nullopt;
}

bool ArchiveModel::targetChanged(const Event&, const Event&)
{
    return false;
}

void ArchiveModel::afterChanges() {}

void ArchiveModel::afterLoad() {}

Archive::ConstObjectPtr<Event> ArchiveModel::findEvent(std::int32_t eventId) const
{
    if (eventId < 0)
        return {};
    return EngineObjects::findCommitted<Event>(m_arrayId, static_cast<Archive::ObjectId>(eventId));
}

} // namespace Scheduling
