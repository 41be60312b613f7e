// Sun event times at the project's site, as the scheduling values resolve astronomical start
// and end times. `AstronomicalEventCalculator` answers them; tests hand in a fixed table.
//
// Only the date of the argument matters (callers pass 12:00 local time of the wanted day). A
// null result means the sun does not reach that altitude on that day. The getters may update
// a per-day cache, so they are not const.
#pragma once

#include <QDateTime>

namespace Scheduling {

class AstronomicalTimeSource
{
public:
    virtual ~AstronomicalTimeSource() = default;

    virtual QDateTime nauticalDawn(const QDateTime& day) = 0;
    virtual QDateTime civilDawn(const QDateTime& day) = 0;
    virtual QDateTime sunrise(const QDateTime& day) = 0;
    virtual QDateTime sunset(const QDateTime& day) = 0;
    virtual QDateTime civilDusk(const QDateTime& day) = 0;
    virtual QDateTime nauticalDusk(const QDateTime& day) = 0;

    // The sun's altitudes: the horizon of sunrise and sunset, civil and nautical twilight.
    enum class Altitude { Horizon = 0, Civil = 1, Nautical = 2 };
    // Whether the sun stays above the altitude the whole day (the midnight sun), which a null
    // event does not tell from the sun staying below it. A source without that knowledge
    // answers false.
    virtual bool staysAboveAllDay(const QDateTime& day, Altitude altitude)
    {
        (void)day;
        (void)altitude;
        return false;
    }

protected:
    AstronomicalTimeSource() = default;
    AstronomicalTimeSource(const AstronomicalTimeSource&) = default;
    AstronomicalTimeSource& operator=(const AstronomicalTimeSource&) = default;
};

} // namespace Scheduling
