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

QDateTime TimeZoneRule::daylightSavingStart(int year) const
{
    std::int64_t minutes = start.minutes;
    if (start.timeBasis == DaylightSavingRule::Universal)
        minutes += utcOffset;
    return transitionInstant(start, year, minutes);
}

QDateTime TimeZoneRule::daylightSavingEnd(int year) const
{
    std::int64_t minutes = end.minutes;
    if (end.timeBasis == DaylightSavingRule::Standard)
        minutes -= 60;
    else if (end.timeBasis == DaylightSavingRule::Universal)
        minutes += std::int64_t(utcOffset) + 60;
    return transitionInstant(end, year, minutes);
}

bool TimeZoneRule::inDaylightSaving(const QDateTime& shifted, int year) const
{
    const QDateTime s = daylightSavingStart(year);
    const QDateTime e = daylightSavingEnd(year);
    if (!s.isValid() || !e.isValid())
        return false;
    if (s < e)
        return s < shifted && shifted < e;
    return shifted <= e || shifted >= s;
}

QDateTime TimeZoneRule::utcToSite(const QDateTime& utc) const
{
    const QDateTime t = utc.toUTC();
    if (!isValid())
        return t;
    QDateTime r = t.addSecs(std::int64_t(utcOffset) * 60);
    if (hasDaylightSaving() && inDaylightSaving(r, t.date().year()))
        r = r.addSecs(3600);
    return r;
}

QDateTime TimeZoneRule::siteToUtc(const QDateTime& site) const
{
    const QDateTime t(site.date(), site.time(), Qt::UTC);
    if (!isValid())
        return t;
    QDateTime r = t.addSecs(-std::int64_t(utcOffset) * 60);
    if (hasDaylightSaving() && inDaylightSaving(r, t.date().year()))
        r = r.addSecs(-3600);
    return r;
}
