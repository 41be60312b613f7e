#include "scheduling/time_zone_rule.h"

#include <QTime>

namespace {

QDateTime transitionInstant(const DaylightSavingRule& rule, int year, std::int64_t minutes)
{
    const QDate date = rule.dateInYear(year);
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(minutes * 60);
}

} // namespace

// Both instants are on the site's standard-time scale, the scale utcToSite tests against.
QDateTime TimeZoneRule::daylightSavingStart(int year) const
{
    std::int64_t minutes = start.minutes;
    if (start.timeBasis == DaylightSavingRule::Universal)
        minutes += utcOffset;
    return transitionInstant(start, year, minutes);
}

// A wall-clock end time is read on daylight time, one hour ahead of standard time.
QDateTime TimeZoneRule::daylightSavingEnd(int year) const
{
    std::int64_t minutes = end.minutes;
    if (end.timeBasis == DaylightSavingRule::WallClock)
        minutes -= 60;
    else if (end.timeBasis == DaylightSavingRule::Universal)
        minutes += utcOffset;
    return transitionInstant(end, year, minutes);
}

bool TimeZoneRule::inDaylightSaving(const QDateTime& value, int year, int shift) const
{
    QDateTime s = daylightSavingStart(year);
    QDateTime e = daylightSavingEnd(year);
    if (!s.isValid() || !e.isValid())
        return false;
    s = s.addSecs(shift);
    e = e.addSecs(shift);
    if (s < e)
        return s <= value && value < e;
    return value < e || value >= s;
}

QDateTime TimeZoneRule::utcToSite(const QDateTime& utc) const
{
    const QDateTime t = utc.toUTC();
    if (!isValid())
        return t;
    QDateTime r = t.addSecs(std::int64_t(utcOffset) * 60);
    if (hasDaylightSaving() && inDaylightSaving(r, t.date().year(), 0))
        r = r.addSecs(3600);
    return r;
}

// Daylight time shows on the wall clock from S + 1 h to E + 1 h: a wall time in the skipped
// hour converts as standard time, one in the repeated hour as daylight time.
QDateTime TimeZoneRule::siteToUtc(const QDateTime& site) const
{
    const QDateTime t(site.date(), site.time(), Qt::UTC);
    if (!isValid())
        return t;
    QDateTime r = t.addSecs(-std::int64_t(utcOffset) * 60);
    if (hasDaylightSaving() && inDaylightSaving(t, t.date().year(), 3600))
        r = r.addSecs(-3600);
    return r;
}
