#include "scheduling/event/event_series.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"
#include "zelkor_core/assertions.h"

#include <algorithm>

namespace Scheduling {

namespace {

// Archives up to these versions store the older forms of the series record.
constexpr quint16 lastEndDateOnlyVersion = 364;
constexpr quint16 lastUntaggedExtentVersion = 385;
constexpr quint16 lastDateListExceptionsVersion = 386;
constexpr quint16 lastLegacyPatternVersion = 583;
constexpr int legacyPatternCode = 364;

// The days a listing of exception days covers at most: a stored range of any length lists no
// more than these.
const QDate firstListedExceptionDay(1, 1, 1);
const QDate lastListedExceptionDay(9999, 12, 31);

bool hasDateSlotPattern(RecurrenceType type)
{
    const auto value = static_cast<std::uint8_t>(type);
    return value >= 1 && value <= 5;
}

} // namespace

EventSeries::~EventSeries() = default;

void EventSeries::setRecurrencePattern(const RecurrencePattern& pattern)
{
    if (hasDateSlotPattern(pattern.type()) && m_end.getType() == RecurrenceEndType::Date &&
        m_end.getEndDate().isNull())
        m_end.setEndDate(m_extent.getStartDate().addDays(1));
    m_pattern = pattern;
}

bool EventSeries::isExceptionDate(const QDate& date) const
{
    for (const DateRange& range : m_exceptions) {
        if (range.first.isValid() && date < range.first)
            break; // ranges order by their first day
        if (range.contains(date))
            return true;
    }
    return false;
}

bool EventSeries::addException(const DateRange& range)
{
    return m_exceptions.insert(range).second;
}

bool EventSeries::addExceptionDate(const QDate& date)
{
    return addException(DateRange(date, date));
}

bool EventSeries::removeException(const DateRange& range)
{
    return m_exceptions.erase(range) > 0;
}

bool EventSeries::removeExceptionDate(const QDate& date)
{
    return removeException(DateRange(date, date));
}

QList<QDate> EventSeries::getExceptionDates() const
{
    std::set<QDate> days;
    for (const DateRange& range : m_exceptions) {
        if (!range.isValid())
            continue;
        const QDate last = std::min(range.last, lastListedExceptionDay);
        for (QDate day = std::max(range.first, firstListedExceptionDay); day <= last;
             day = day.addDays(1))
            days.insert(day);
    }
    return QList<QDate>(days.begin(), days.end());
}

const Extent* EventSeries::findModification(const QDate& seriesDate) const
{
    const auto found = m_modifications.find(seriesDate);
    return found == m_modifications.end() ? nullptr : &found->second;
}

bool EventSeries::hasModification(const QDate& seriesDate) const
{
    return m_modifications.count(seriesDate) != 0;
}

Extent& EventSeries::modificationFor(const QDate& seriesDate)
{
    auto found = m_modifications.find(seriesDate);
    if (found == m_modifications.end()) {
        Extent moved = m_extent;
        moved.moveToDate(seriesDate);
        found = m_modifications.emplace(seriesDate, moved).first;
    }
    return found->second;
}

Extent& EventSeries::editableExtent(const QDate& seriesDate)
{
    return m_pattern.isRecurring() ? modificationFor(seriesDate) : m_extent;
}

void EventSeries::removeModificationsAfter(const QDate& date)
{
    m_modifications.erase(m_modifications.upper_bound(date), m_modifications.end());
}

void EventSeries::removeModificationsBefore(const QDate& date)
{
    m_modifications.erase(m_modifications.begin(), m_modifications.lower_bound(date));
}

bool EventSeries::removeModification(const QDate& seriesDate)
{
    return m_modifications.erase(seriesDate) > 0;
}

QDate EventSeries::instanceStartDate(const QDate& seriesDate) const
{
    const Extent* modified = findModification(seriesDate);
    return modified ? modified->getStartDate() : seriesDate;
}

Extent EventSeries::extentForSeriesDate(const QDate& seriesDate) const
{
    if (const Extent* modified = findModification(seriesDate))
        return *modified;
    Extent moved = m_extent;
    moved.moveToDate(seriesDate);
    return moved;
}

Extent EventSeries::instanceExtent(const QDate& seriesDate) const
{
    if (isExceptionForSeriesDate(seriesDate))
        return Extent();
    return extentForSeriesDate(seriesDate);
}

bool EventSeries::isExceptionForSeriesDate(const QDate& seriesDate) const
{
    return isExceptionDate(instanceStartDate(seriesDate));
}

std::pair<Extent, QDate> EventSeries::getInstance(const QDate& date) const
{
    const QDate start = m_extent.getStartDate();
    if (!date.isValid())
        return {};
    if (date == start)
        return {m_extent, start};
    for (const auto& [seriesDate, modified] : m_modifications) {
        if (modified.getStartDate() == date)
            return {modified, seriesDate};
    }
    if (isExceptionDate(date) || date < start || !m_pattern.occursOn(date, start))
        return {};
    const QDate last = lastSeriesDate();
    if (last.isValid() && date > last)
        return {};
    Extent extent = m_extent;
    if (m_pattern.type() == RecurrenceType::Yearly && m_extent.hasEndDate()) {
        // The end keeps its month and day, not its distance in days from the start.
        const QDate end = m_extent.getEndDate();
        const int years = end.year() - start.year();
        extent.moveToDate(date);
        extent.setEndDate(QDate(date.year() + years, end.month(), end.day()));
    } else {
        extent.moveToDate(date);
    }
    return {extent, date};
}

QDate EventSeries::lastSeriesDate() const
{
    const QDate start = m_extent.getStartDate();
    switch (m_end.getType()) {
    case RecurrenceEndType::Count:
        return m_pattern.nthOccurrence(start, start, m_end.getCount());
    case RecurrenceEndType::Date:
        return m_end.getEndDate();
    default:
        return {};
    }
}

QDateTime EventSeries::getInstanceStartDateTime(const QDate& seriesDate,
                                                AstronomicalTimeSource& calculator) const
{
    return instanceExtent(seriesDate).getStartDateTime(calculator);
}

QDateTime EventSeries::getInstanceEndDateTime(const QDate& seriesDate,
                                              AstronomicalTimeSource& calculator) const
{
    return instanceExtent(seriesDate).getEndDateTime(calculator);
}

std::pair<QDateTime, QDateTime>
EventSeries::getInstanceDateTimes(const QDate& seriesDate, AstronomicalTimeSource& calculator) const
{
    const Extent extent = instanceExtent(seriesDate);
    const QDateTime start = extent.getStartDateTime(calculator);
    return {start, extent.getEndDateTimeFrom(start, calculator)};
}

bool EventSeries::isInstanceValid(const QDate& seriesDate, AstronomicalTimeSource& calculator) const
{
    return extentForSeriesDate(seriesDate).isValid(calculator);
}

QDateTime EventSeries::getStartDateTime(AstronomicalTimeSource& calculator) const
{
    return m_extent.getStartDateTime(calculator);
}

QDateTime EventSeries::getEndDateTime(AstronomicalTimeSource& calculator) const
{
    return m_extent.getEndDateTime(calculator);
}

bool EventSeries::isValid(AstronomicalTimeSource& calculator) const
{
    return m_extent.isValid(calculator) && isRecurrenceEndValid();
}

bool EventSeries::isRecurrenceEndValid() const
{
    const QDate until = m_end.getEndDate();
    return m_end.getType() != RecurrenceEndType::Date || until.isNull() ||
           !(until < m_extent.getStartDate());
}

void EventSeries::writeSeries(OutStream& out) const
{
    Archive::writeValue(out, m_extent);
    Archive::writeValue(out, m_modifications);
    Archive::writeValue(out, m_pattern);
    if (!m_pattern.isRecurring())
        return;
    out << static_cast<quint8>(m_end.getType());
    switch (m_end.getType()) {
    case RecurrenceEndType::Date:
        out << m_end.getEndDate();
        break;
    case RecurrenceEndType::Count:
        out << static_cast<quint32>(m_end.getCount());
        break;
    case RecurrenceEndType::Forever:
        break;
    default:
        // Only a stored file holds another end; it is written back as read (no value).
        reportError("Assert: 'false' is FALSE", __LINE__, ZelkorDetail::sourcePath(__FILE__));
        break;
    }
    Archive::writeValue(out, m_exceptions);
}

void EventSeries::readSeries(InStream& in)
{
    const quint16 version = in.version;
    if (version > lastUntaggedExtentVersion) {
        Archive::readValue(in, m_extent);
        in.readOpeningTag(Archive::Codes::Map);
        const quint32 count = Archive::StreamDetail::readCount(in);
        for (quint32 i = 0; i < count; ++i) {
            QDate seriesDate;
            Extent modified;
            in >> seriesDate;
            Archive::readValue(in, modified);
            Archive::StreamDetail::checkElement(in);
            modificationFor(seriesDate) = modified;
        }
        in.readClosingTag(Archive::Codes::Map);
    } else {
        m_extent.readLegacy(in);
    }
    if (version > lastLegacyPatternVersion) {
        Archive::readValue(in, m_pattern);
    } else {
        in.readOpeningTag(legacyPatternCode);
        m_pattern.readLegacy(in);
        in.readClosingTag(legacyPatternCode);
    }
    if (!m_pattern.isRecurring())
        return;
    if (version > lastEndDateOnlyVersion) {
        quint8 endType = 0;
        in >> endType;
        m_end.setType(static_cast<RecurrenceEndType>(endType));
        if (m_end.getType() == RecurrenceEndType::Count) {
            quint32 count = 0;
            in >> count;
            m_end.setCount(static_cast<std::int32_t>(count));
        } else if (m_end.getType() == RecurrenceEndType::Date) {
            QDate until;
            in >> until;
            m_end.setEndDate(until);
        }
    } else {
        QDate until;
        in >> until;
        m_end.setEndDate(until);
    }
    Archive::StreamDetail::checkElement(in);
    in.readOpeningTag(Archive::Codes::Set);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        DateRange range;
        if (version > lastDateListExceptionsVersion) {
            Archive::readValue(in, range);
        } else {
            QDate day;
            in >> day;
            range = DateRange(day, day);
        }
        Archive::StreamDetail::checkElement(in);
        m_exceptions.insert(range);
    }
    in.readClosingTag(Archive::Codes::Set);
}

} // namespace Scheduling
