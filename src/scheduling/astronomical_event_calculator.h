// AstronomicalEventCalculator: the six sun events of a date at the project's site (nautical
// dawn, civil dawn, sunrise, sunset, civil dusk, nautical dusk) in whole minutes, for the
// resolution of astronomical start and end times in schedules and tag rules. The fixed-point core
// and its tables are the core library's sun-event arithmetic; this class keeps its own site, the
// site's time-zone rule and a one-day cache. An instance belongs to one thread: the application
// engine and the playback engine own one each, other code makes a short-lived one.
#pragma once

#include "scheduling/astronomical_time_source.h"
#include "scheduling/location_data.h"
#include "scheduling/time_zone_rule.h"

#include "zelkor_core/geo_coord.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <cstdint>

// The events of one computation in seconds from 00:00 UTC of the date (negative values and
// values past a day allowed); INT_MAX when the sun does not reach the altitude.
struct SunEventSeconds
{
    std::int32_t sunrise;
    std::int32_t sunset;
    std::int32_t civilDawn;
    std::int32_t civilDusk;
    std::int32_t nauticalDawn;
    std::int32_t nauticalDusk;
};

class AstronomicalEventCalculator : public QObject, public Scheduling::AstronomicalTimeSource
{
public:
    AstronomicalEventCalculator();

    // The site and zone rule of the project's location (`ProjectProperties`, array 0, id 0) as
    // the calling thread sees the database; nothing changes when the project has none.
    void setLocationFromProject(int databaseId = 0);
    // Site and, when the location has one, its zone rule; drops the day cache.
    void setLocation(const LocationData& location);
    void setSite(const GeoCoord& latitude, const GeoCoord& longitude);
    void setTimeZoneRule(const TimeZoneRule& rule);
    void clearTimeZoneRule() { m_hasZoneRule = false; }
    void clearLocation();
    // Forgets the cached day and its six events.
    void reset();

    // The event of the argument's date, computed for the day when it is not the cached one. A
    // null result: the sun does not reach the altitude that day.
    QDateTime nauticalDawn(const QDateTime& day) override;
    QDateTime civilDawn(const QDateTime& day) override;
    QDateTime sunrise(const QDateTime& day) override;
    QDateTime sunset(const QDateTime& day) override;
    QDateTime civilDusk(const QDateTime& day) override;
    QDateTime nauticalDusk(const QDateTime& day) override;
    bool staysAboveAllDay(const QDateTime& day, Altitude altitude) override;
    void ensureDay(const QDateTime& day);
    void updateDay(const QDateTime& day);
    QDate cachedDay() const { return m_cachedDay; }

    SunEventSeconds computeSunTimes(const QDate& date) const;
    QDateTime utcToLocal(const QDateTime& value) const;
    QDateTime localToUtc(const QDateTime& value) const;

    bool hasSite() const { return m_cosLatitude != unset; }
    bool hasZoneRule() const { return m_hasZoneRule; }

private:
    static constexpr std::int32_t unset = 0x7fffffff;

    std::int32_t m_cosLatitude = unset;
    std::int32_t m_tanLatitude = unset;
    std::int32_t m_longitude = unset;
    QDateTime m_sunrise;
    QDateTime m_sunset;
    QDateTime m_nauticalDawn;
    QDateTime m_nauticalDusk;
    QDateTime m_civilDawn;
    QDateTime m_civilDusk;
    QDate m_cachedDay;
    // The altitudes the sun stays above on the cached day (SunEventCalculator::aboveAllDayAt).
    int m_aboveAllDay = 0;
    TimeZoneRule m_zoneRule;
    bool m_hasZoneRule = false;
};
