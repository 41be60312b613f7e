// The names that this computer's time-zone data give the zone of a listed city, for the location
// pages to say which zone a row of the built-in time-zone list is: the zone whose identifier ends
// in the city's name (Europe/Berlin for Berlin) and whose standard offset is the city's.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

struct SystemZoneNames
{
    // "Central European Standard Time".
    QString standard;
    // "Central European Summer Time"; empty when the zone's clocks do not change within a year
    // of the given time.
    QString daylight;
};

// None when the computer knows no such zone.
std::optional<SystemZoneNames>
systemZoneNames(const QString& city, int offsetMinutes,
                const QDateTime& at = QDateTime::currentDateTimeUtc(),
                const QLocale& locale = QLocale());
