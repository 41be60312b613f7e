// The recurring part of a scheduled event: a base extent whose start date starts the series, a
// recurrence pattern and end, day ranges on which no occurrence may begin, and per-date
// modifications keyed by the series date they replace. Answers whether a date carries an
// occurrence and with which extent, and resolves the occurrence of one series date.
#pragma once

#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <map>
#include <set>
#include <utility>

class InStream;
class OutStream;

namespace Scheduling {

class AstronomicalTimeSource;

class EventSeries
{
public:
    using ExceptionSet = std::set<DateRange>;
    using ModificationMap = std::map<QDate, Extent>;

    // A null extent, a None pattern, a Forever end, no exceptions or modifications.
    EventSeries() = default;
    EventSeries(const EventSeries&) = default;
    EventSeries& operator=(const EventSeries&) = default;
    virtual ~EventSeries();

    const Extent& extent() const { return m_extent; }
    Extent& extent() { return m_extent; }
    void setExtent(const Extent& extent) { m_extent = extent; }
    const RecurrencePattern& recurrencePattern() const { return m_pattern; }
    // A Daily..Yearly pattern over a Date end with no until-date first sets the until-date to
    // the day after the start date.
    void setRecurrencePattern(const RecurrencePattern& pattern);
    const RecurrenceEnd& recurrenceEnd() const { return m_end; }
    RecurrenceEnd& recurrenceEnd() { return m_end; }
    void setRecurrenceEnd(const RecurrenceEnd& end) { m_end = end; }

    // Exceptions: days on which no occurrence may begin.
    const ExceptionSet& exceptions() const { return m_exceptions; }
    bool isExceptionDate(const QDate& date) const;
    // Insert when absent; answer whether inserted.
    bool addException(const DateRange& range);
    bool addExceptionDate(const QDate& date);
    // Remove exactly that range; answer whether removed.
    bool removeException(const DateRange& range);
    bool removeExceptionDate(const QDate& date);
    void clearExceptions() { m_exceptions.clear(); }
    // Every covered day, ascending, without repeats.
    QList<QDate> getExceptionDates() const;

    // Modifications, keyed by series date.
    const ModificationMap& modifications() const { return m_modifications; }
    // The stored extent, or nullptr.
    const Extent* findModification(const QDate& seriesDate) const;
    bool hasModification(const QDate& seriesDate) const;
    // The stored extent, made first as the base extent moved to the date.
    Extent& modificationFor(const QDate& seriesDate);
    // A recurring series edits through modificationFor, a single event its base extent.
    Extent& editableExtent(const QDate& seriesDate);
    void removeModificationsAfter(const QDate& date);
    void removeModificationsBefore(const QDate& date);
    // Erases the modification of that series date; answers whether there was one.
    bool removeModification(const QDate& seriesDate);
    // The modified start date, else the series date.
    QDate instanceStartDate(const QDate& seriesDate) const;
    // The modification, else the base extent moved to the date.
    Extent extentForSeriesDate(const QDate& seriesDate) const;
    // As extentForSeriesDate; null when the instance starts on an exception date.
    Extent instanceExtent(const QDate& seriesDate) const;
    bool isExceptionForSeriesDate(const QDate& seriesDate) const;

    // The extent of the occurrence that starts on date and its series date; a null extent and
    // a null date when there is none.
    std::pair<Extent, QDate> getInstance(const QDate& date) const;
    // The last date a Count or Date end allows; null for Forever.
    QDate lastSeriesDate() const;

    // Resolution of one series date, and of the base extent, with the site's sun times.
    QDateTime getInstanceStartDateTime(const QDate& seriesDate,
                                       AstronomicalTimeSource& calculator) const;
    QDateTime getInstanceEndDateTime(const QDate& seriesDate,
                                     AstronomicalTimeSource& calculator) const;
    std::pair<QDateTime, QDateTime> getInstanceDateTimes(const QDate& seriesDate,
                                                         AstronomicalTimeSource& calculator) const;
    bool isInstanceValid(const QDate& seriesDate, AstronomicalTimeSource& calculator) const;
    QDateTime getStartDateTime(AstronomicalTimeSource& calculator) const;
    QDateTime getEndDateTime(AstronomicalTimeSource& calculator) const;
    // A valid base extent and a valid recurrence end.
    bool isValid(AstronomicalTimeSource& calculator) const;
    // No until-date, or one not before the start date.
    bool isRecurrenceEndValid() const;

protected:
    // The stored series of an event record, by the stream's archive version.
    void writeSeries(OutStream& out) const;
    void readSeries(InStream& in);

private:
    Extent m_extent;
    RecurrencePattern m_pattern;
    RecurrenceEnd m_end;
    ExceptionSet m_exceptions;
    ModificationMap m_modifications;
};

} // namespace Scheduling
