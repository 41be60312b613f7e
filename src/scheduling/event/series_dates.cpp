#include "scheduling/event/series_dates.h"

#include "scheduling/event/event_series.h"
#include "scheduling/event/recurrence_flags.h"

#include <algorithm>

namespace Scheduling {

namespace {

// The enumeration never walks past this day.
const QDate lastSeriesWalkDate(9999, 12, 31);
// Sun times repeat yearly, so a series whose candidates have all failed to resolve for this
// long (past its last modification) resolves no later candidate either.
constexpr qint64 unresolvedGiveUpDays = 800;

bool isLeapDay(const QDate& date)
{
    return date.month() == 2 && date.day() == 29;
}

// Candidate dates of a pattern in ascending order, from loopStart on.
class CandidateWalk
{
public:
    CandidateWalk(const RecurrencePattern& pattern, const QDate& start, const QDate& loopStart)
        : m_pattern(pattern), m_start(start), m_loopStart(loopStart)
    {
    }

    // The next candidate, or a null date when there are no more.
    QDate next()
    {
        for (;;) {
            const QDate candidate = advance();
            if (!candidate.isValid() || candidate > lastSeriesWalkDate)
                return {};
            if (isOffered(candidate))
                return candidate;
        }
    }

private:
    QDate advance()
    {
        const std::int64_t interval = m_pattern.getInterval();
        switch (m_pattern.type()) {
        case RecurrenceType::Daily:
            if (!m_current.isValid()) {
                const std::int64_t behind = m_start.daysTo(m_loopStart);
                const std::int64_t steps = (behind + interval - 1) / interval;
                return m_current = m_start.addDays(steps * interval);
            }
            return m_current = m_current.addDays(interval);
        case RecurrenceType::Weekly:
        case RecurrenceType::MonthlyOnWeekDay:
            return m_current = m_current.isValid() ? m_current.addDays(1) : m_loopStart;
        case RecurrenceType::MonthlyOnDate:
            return nextMonthlyOnDate();
        case RecurrenceType::Yearly:
            return nextYearly();
        default:
            return {};
        }
    }

    QDate nextMonthlyOnDate()
    {
        const int day = m_pattern.getDayOfMonth();
        for (;;) {
            m_month = m_month.isValid() ? m_month.addMonths(1)
                                        : QDate(m_loopStart.year(), m_loopStart.month(), 1);
            if (m_month > lastSeriesWalkDate)
                return {};
            // Months without that day give no candidate.
            const QDate candidate(m_month.year(), m_month.month(), day);
            if (candidate.isValid())
                return m_current = candidate;
        }
    }

    QDate nextYearly()
    {
        const int step = isLeapDay(m_start) ? 4 : 1;
        if (!m_current.isValid()) {
            m_year = m_start.year();
            return m_current = m_start;
        }
        for (;;) {
            m_year += step;
            if (m_year > lastSeriesWalkDate.year())
                return {};
            const QDate candidate(m_year, m_start.month(), m_start.day());
            if (candidate.isValid())
                return m_current = candidate;
        }
    }

    bool isOffered(const QDate& candidate) const
    {
        const std::uint8_t days = m_pattern.getDayFlags();
        switch (m_pattern.type()) {
        case RecurrenceType::Weekly:
            return isWeekDayInFlags(candidate, days);
        case RecurrenceType::MonthlyOnWeekDay:
            return matchesWeekDayOfMonth(candidate, days, m_pattern.getWeekFlags());
        case RecurrenceType::MonthlyOnDate:
            return !(candidate < m_loopStart);
        default:
            return true;
        }
    }

    const RecurrencePattern& m_pattern;
    QDate m_start;
    QDate m_loopStart;
    QDate m_current;
    QDate m_month;
    int m_year = 0;
};

} // namespace

QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         const QDate& from, const QDate& to, int maxCount)
{
    const RecurrencePattern& pattern = event.recurrencePattern();
    const RecurrenceEnd& end = event.recurrenceEnd();
    const QDate start = event.extent().getStartDate();
    if (maxCount == 0 || !pattern.isValid() || !pattern.isRecurring() || !start.isValid())
        return {};
    const RecurrenceEndType endType = end.getType();
    if (endType == RecurrenceEndType::Forever && maxCount < 0 && !to.isValid())
        return {};

    const QDate scanStart = from.isValid() && from > start ? from : start;
    QDate loopStart = scanStart;
    QDate limit = to;
    int quota = maxCount;
    const int storedCount = end.getCount();
    switch (endType) {
    case RecurrenceEndType::Date: {
        const QDate until = end.getEndDate();
        limit = until.isValid() ? until.addDays(1) : QDate();
        if (to.isValid() && limit.isValid() && to < limit)
            limit = to;
        break;
    }
    case RecurrenceEndType::Count:
        loopStart = start; // counting always begins at the start
        quota = maxCount >= 0 && maxCount < storedCount ? maxCount : storedCount;
        break;
    case RecurrenceEndType::Forever:
        break;
    default:
        return {};
    }

    QList<QDate> dates;
    int produced = 0;
    int skipped = 0;
    QDate lastResolved = loopStart;
    if (!event.modifications().empty())
        lastResolved = std::max(lastResolved, event.modifications().rbegin()->first);
    CandidateWalk walk(pattern, start, loopStart);
    for (QDate candidate = walk.next(); candidate.isValid(); candidate = walk.next()) {
        const bool quotaMet = quota < 1 || produced >= quota;
        bool stop = false;
        switch (endType) {
        case RecurrenceEndType::Forever:
            stop = (!limit.isValid() || candidate >= limit) && quotaMet;
            break;
        case RecurrenceEndType::Count:
            stop = quotaMet || (to.isValid() && candidate >= limit) ||
                   produced + skipped >= storedCount;
            break;
        default:
            stop = !limit.isValid() || candidate >= limit || (maxCount >= 0 && quotaMet);
            break;
        }
        if (stop)
            break;
        if (!event.extentForSeriesDate(candidate).isValid(calculator)) {
            if (lastResolved.daysTo(candidate) > unresolvedGiveUpDays)
                break;
            continue; // dropped without counting
        }
        lastResolved = std::max(lastResolved, candidate);
        if (event.isExceptionForSeriesDate(candidate)) {
            ++skipped;
            continue;
        }
        ++produced;
        if (candidate >= scanStart)
            dates.append(candidate);
    }
    return dates;
}

QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator)
{
    return seriesDates(event, calculator, QDate(), QDate(), -1);
}

QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator, int maxCount)
{
    return seriesDates(event, calculator, QDate(), QDate(), maxCount);
}

QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         const QDate& to)
{
    return seriesDates(event, calculator, QDate(), to, -1);
}

QList<QDate> seriesDates(const EventSeries& event, AstronomicalTimeSource& calculator,
                         const QDate& from, const QDate& to)
{
    return seriesDates(event, calculator, from, to, -1);
}

QList<QDate> seriesDatesWithStart(const EventSeries& event, AstronomicalTimeSource& calculator,
                                  const QDate& from, const QDate& to, bool keepExceptionStart)
{
    QList<QDate> dates = seriesDates(event, calculator, from, to, -1);
    const QDate start = event.extent().getStartDate();
    const bool inRange = (from <= start && start <= to) || (from.isNull() && to.isNull());
    if (start.isValid() && !dates.contains(start) && inRange &&
        (keepExceptionStart || !event.isExceptionForSeriesDate(start)))
        dates.prepend(start);
    return dates;
}

int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator,
                     const QDate& from, const QDate& to, int maxCount)
{
    const RecurrencePattern& pattern = event.recurrencePattern();
    const QDate start = event.extent().getStartDate();
    bool startOffPattern = false;
    switch (pattern.type()) {
    case RecurrenceType::Weekly:
        startOffPattern = !isWeekDayInFlags(start, pattern.getDayFlags());
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        startOffPattern =
            !matchesWeekDayOfMonth(start, pattern.getDayFlags(), pattern.getWeekFlags());
        break;
    case RecurrenceType::MonthlyOnDate:
        startOffPattern = !isDayOfMonth(start, pattern.getDayOfMonth());
        break;
    default:
        break;
    }
    const int own =
        start.isValid() && start >= from && !event.isExceptionDate(start) && startOffPattern ? 1
                                                                                             : 0;
    const int rest = maxCount == -1 ? -1 : std::max(maxCount - own, 0);
    return own + int(seriesDates(event, calculator, from, to, rest).size());
}

int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator)
{
    return countOccurrences(event, calculator, QDate(), QDate(), -1);
}

int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator, int maxCount)
{
    return countOccurrences(event, calculator, QDate(), QDate(), maxCount);
}

int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator, const QDate& to)
{
    return countOccurrences(event, calculator, QDate(), to, -1);
}

int countOccurrences(const EventSeries& event, AstronomicalTimeSource& calculator,
                     const QDate& from, const QDate& to)
{
    return countOccurrences(event, calculator, from, to, -1);
}

namespace {

// Steps back from bound to lower over the days that pass the test, returning the first that is
// neither an exception nor modified; the start date when none is.
template <class Test>
QDate lastDayBack(const EventSeries& event, const QDate& lower, const QDate& bound, Test test)
{
    const auto usable = [&event](const QDate& day) {
        return !event.isExceptionForSeriesDate(day) && !event.hasModification(day);
    };
    for (QDate day = bound; day >= lower; day = day.addDays(-1)) {
        if (test(day) && usable(day))
            return day;
    }
    const QDate start = event.extent().getStartDate();
    return start >= lower && start <= bound && usable(start) ? start : QDate();
}

} // namespace

QDate lastSeriesDateBetween(const EventSeries& event, AstronomicalTimeSource& calculator,
                            const QDate& from, const QDate& to)
{
    const RecurrencePattern& pattern = event.recurrencePattern();
    const RecurrenceEnd& end = event.recurrenceEnd();
    const QDate start = event.extent().getStartDate();
    if (!start.isValid())
        return {};
    const QDate lower = from.isValid() && from > start ? from : start;
    if (!to.isValid() || to < lower)
        return {};
    if (end.getType() == RecurrenceEndType::Count) {
        // The enumeration's upper bound is exclusive; to itself may be the date.
        const QList<QDate> dates =
            seriesDatesWithStart(event, calculator, from, to.addDays(1), false);
        for (auto it = dates.rbegin(); it != dates.rend(); ++it) {
            if (*it <= to)
                return *it;
        }
        return {};
    }
    QDate bound = to;
    if (end.getType() == RecurrenceEndType::Date)
        bound = std::min(end.getEndDate(), to);
    if (!bound.isValid() || bound < from)
        return {};

    const auto usable = [&event](const QDate& day) {
        return !event.isExceptionForSeriesDate(day) && !event.hasModification(day);
    };
    switch (pattern.type()) {
    case RecurrenceType::None:
        return start >= lower && start <= bound && usable(start) ? start : QDate();
    case RecurrenceType::Daily: {
        const std::int64_t interval = pattern.getInterval();
        if (interval == 0 || bound < start)
            return {};
        QDate day = start.addDays(start.daysTo(bound) / interval * interval);
        for (; day >= lower; day = day.addDays(-interval)) {
            if (usable(day))
                return day;
        }
        return {};
    }
    case RecurrenceType::Weekly:
        return lastDayBack(event, lower, bound, [&pattern](const QDate& day) {
            return isWeekDayInFlags(day, pattern.getDayFlags());
        });
    case RecurrenceType::MonthlyOnWeekDay:
        return lastDayBack(event, lower, bound, [&pattern](const QDate& day) {
            return matchesWeekDayOfMonth(day, pattern.getDayFlags(), pattern.getWeekFlags());
        });
    case RecurrenceType::MonthlyOnDate: {
        const int dayOfMonth = pattern.getDayOfMonth();
        for (QDate month(bound.year(), bound.month(), 1); month.addMonths(1) > lower;
             month = month.addMonths(-1)) {
            const QDate day(month.year(), month.month(), dayOfMonth);
            if (!day.isValid() || day > bound)
                continue;
            if (day < lower)
                break;
            if (usable(day))
                return day;
        }
        return start >= lower && start <= bound && usable(start) ? start : QDate();
    }
    case RecurrenceType::Yearly: {
        const int step = isLeapDay(start) ? 4 : 1;
        int year = start.year() + (bound.year() - start.year()) / step * step;
        for (; year >= start.year(); year -= step) {
            const QDate day(year, start.month(), start.day());
            if (!day.isValid() || day > bound)
                continue;
            if (day < lower)
                return {};
            if (usable(day))
                return day;
        }
        return {};
    }
    default:
        return {};
    }
}

QDate latestModifiedSeriesDate(const EventSeries& event, const QDate& from, const QDate& to)
{
    QDate bestKey;
    QDate bestStart;
    for (const auto& [seriesDate, modified] : event.modifications()) {
        const QDate start = modified.getStartDate();
        if (start >= from && start <= to && !event.isExceptionDate(start) &&
            (!bestStart.isValid() || start >= bestStart)) {
            bestKey = seriesDate;
            bestStart = start;
        }
    }
    return bestKey;
}

QDate latestSeriesDateBetween(const EventSeries& event, AstronomicalTimeSource& calculator,
                              const QDate& from, const QDate& to)
{
    const QDate last = lastSeriesDateBetween(event, calculator, from, to);
    const QDate modified = latestModifiedSeriesDate(event, from, to);
    if (!last.isValid())
        return modified;
    if (!modified.isValid())
        return last;
    return std::max(last, modified);
}

} // namespace Scheduling
