#include "scheduling/astronomical_event_calculator.h"

#include "zelkor_core/sun_event_calculator.h"

#include <QTime>

AstronomicalEventCalculator::AstronomicalEventCalculator()
{
    m_zoneRule.utcOffset = 0;
}

void AstronomicalEventCalculator::setLocation(const LocationData& location)
{
    setSite(location.latitude, location.longitude);
    const TimeZoneRule rule = location.timeZoneRule();
    if (!rule.isValid()) {
        m_hasZoneRule = false;
        return;
    }
    setTimeZoneRule(rule);
}

void AstronomicalEventCalculator::setSite(const GeoCoord& latitude, const GeoCoord& longitude)
{
    const SunEventCalculator::Site site = SunEventCalculator::siteFor(latitude, longitude);
    m_cosLatitude = site.cosLatitude;
    m_tanLatitude = site.tanLatitude;
    m_longitude = site.longitude;
    m_cachedDay = QDate();
}

void AstronomicalEventCalculator::setTimeZoneRule(const TimeZoneRule& rule)
{
    m_zoneRule = rule;
    m_hasZoneRule = true;
    m_cachedDay = QDate();
}

void AstronomicalEventCalculator::clearLocation()
{
    m_cosLatitude = m_tanLatitude = m_longitude = unset;
    m_hasZoneRule = false;
}

void AstronomicalEventCalculator::reset()
{
    m_sunrise = m_sunset = m_nauticalDawn = m_nauticalDusk = m_civilDawn = m_civilDusk =
        QDateTime();
    m_cachedDay = QDate();
    m_aboveAllDay = 0;
}

QDateTime AstronomicalEventCalculator::nauticalDawn(const QDateTime& day)
{
    ensureDay(day);
    return m_nauticalDawn;
}

QDateTime AstronomicalEventCalculator::civilDawn(const QDateTime& day)
{
    ensureDay(day);
    return m_civilDawn;
}

QDateTime AstronomicalEventCalculator::sunrise(const QDateTime& day)
{
    ensureDay(day);
    return m_sunrise;
}

QDateTime AstronomicalEventCalculator::sunset(const QDateTime& day)
{
    ensureDay(day);
    return m_sunset;
}

QDateTime AstronomicalEventCalculator::civilDusk(const QDateTime& day)
{
    ensureDay(day);
    return m_civilDusk;
}

QDateTime AstronomicalEventCalculator::nauticalDusk(const QDateTime& day)
{
    ensureDay(day);
    return m_nauticalDusk;
}

bool AstronomicalEventCalculator::staysAboveAllDay(const QDateTime& day, Altitude altitude)
{
    ensureDay(day);
    return (m_aboveAllDay >> int(altitude)) & 1;
}

void AstronomicalEventCalculator::ensureDay(const QDateTime& day)
{
    if (!m_cachedDay.isNull() && day.date() == m_cachedDay)
        return;
    updateDay(day);
    m_cachedDay = day.date();
}

void AstronomicalEventCalculator::updateDay(const QDateTime& day)
{
    const QDate date = day.date();
    // The events of a day come from the table row of the next day.
    const SunEventSeconds s = computeSunTimes(date.addDays(1));
    const QDateTime base(date, QTime(0, 0), Qt::UTC);
    const auto event = [&](std::int32_t seconds) {
        return seconds == unset || !base.isValid() ? QDateTime()
                                                   : utcToLocal(base.addSecs(seconds));
    };
    m_sunrise = event(s.sunrise);
    m_sunset = event(s.sunset);
    m_civilDawn = event(s.civilDawn);
    m_civilDusk = event(s.civilDusk);
    m_nauticalDawn = event(s.nauticalDawn);
    m_nauticalDusk = event(s.nauticalDusk);
    m_aboveAllDay = 0;
    const QDate tableDay = date.addDays(1);
    if (tableDay.isValid()) {
        SunEventCalculator::Site site;
        site.cosLatitude = m_cosLatitude;
        site.tanLatitude = m_tanLatitude;
        site.longitude = m_longitude;
        m_aboveAllDay =
            SunEventCalculator::aboveAllDayAt(site, tableDay.month() - 1, tableDay.day() - 1);
    }
}

SunEventSeconds AstronomicalEventCalculator::computeSunTimes(const QDate& date) const
{
    if (!date.isValid())
        return {unset, unset, unset, unset, unset, unset};
    SunEventCalculator::Site site;
    site.cosLatitude = m_cosLatitude;
    site.tanLatitude = m_tanLatitude;
    site.longitude = m_longitude;
    const SunEventCalculator::EventRecord r =
        SunEventCalculator::computeAt(site, date.month() - 1, date.day() - 1);
    return {r.sunrise, r.sunset, r.civilDawn, r.civilDusk, r.nauticalDawn, r.nauticalDusk};
}

QDateTime AstronomicalEventCalculator::utcToLocal(const QDateTime& value) const
{
    if (m_hasZoneRule)
        return m_zoneRule.utcToSite(value);
    QDateTime utc = value;
    utc.setTimeSpec(Qt::UTC);
    return utc.toTimeSpec(Qt::LocalTime);
}

QDateTime AstronomicalEventCalculator::localToUtc(const QDateTime& value) const
{
    if (m_hasZoneRule)
        return m_zoneRule.siteToUtc(value);
    QDateTime local = value;
    local.setTimeSpec(Qt::LocalTime);
    return local.toTimeSpec(Qt::UTC);
}
