// The series dates of an event between two dates, in date order, with count limits: what the
// schedule models load their instances from. A null from or to leaves that side open; to and the
// day after a Date end are exclusive bounds; maxCount -1 means no limit. An unbounded request
// (Forever, no to, no maxCount) gives nothing.
#pragma once

#include <QDate>
#include <QList>

namespace Scheduling {

class AstronomicalTimeSource;
class EventSeries;

QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         const QDate& from, const QDate& to, int maxCount);
QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator);
QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         int maxCount);
QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         const QDate& to);
QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         const QDate& from, const QDate& to);

// seriesDates, with the start date put first when it is missing, valid, inside the range (or
// the range is open on both sides) and, unless keepExceptionStart, not an exception.
QList<QDate> seriesDatesWithStart(const EventSeries& event, AstronomicalTimeSource& calculator,
                                  const QDate& from, const QDate& to, bool keepExceptionStart);

// The occurrences in the range, counting a start date that the pattern itself does not produce.
int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator,
                     const QDate& from, const QDate& to, int maxCount);
int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator);
int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator, int maxCount);
int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator, const QDate& to);
int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator,
                     const QDate& from, const QDate& to);

// The latest series date in [max(start, from), to] that is neither an exception nor modified.
QDate lastSeriesDateBetween(const EventSeries& event, AstronomicalTimeSource& calculator,
                            const QDate& from, const QDate& to);
// The key of the modification with the latest start date in [from, to] not on an exception.
QDate latestModifiedSeriesDate(const EventSeries& event, const QDate& from, const QDate& to);
// The later of the two.
QDate latestSeriesDateBetween(const EventSeries& event, AstronomicalTimeSource& calculator,
                              const QDate& from, const QDate& to);

} // namespace Scheduling
