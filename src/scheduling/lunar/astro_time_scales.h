// Time scales of the lunar calculations: dynamical time (milliseconds since 1970 on its own
// clock type, so it cannot be mixed up with UTC), Julian days and centuries, and the UTC
// conversions through the leap-second table.
#pragma once

#include "scheduling/lunar/astro_angle.h"

#include <chrono>
#include <cstdint>

class LeapSecondTable;

namespace Astro {

namespace TimeTypes {

struct DynamicalClock
{
    using duration = std::chrono::milliseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<DynamicalClock>;
    static constexpr bool is_steady = false;
};

} // namespace TimeTypes

using DynamicalTime = TimeTypes::DynamicalClock::time_point;

constexpr DynamicalTime dynamicalFromMilliseconds(std::int64_t milliseconds)
{
    return DynamicalTime(std::chrono::milliseconds(milliseconds));
}

constexpr std::int64_t millisecondsOf(DynamicalTime t)
{
    return t.time_since_epoch().count();
}

// JD = (t + 210,866,760,000,000) / 86,400,000.
double julianDay(DynamicalTime t);
// Julian centuries since J2000.0: (JD - 2,451,545) / 36,525.
double julianCenturies(DynamicalTime t);

// UTC milliseconds to dynamical time: t + (leap seconds + 42.184 s), the count taken again
// after the first step so that an instant across a leap second uses the later count.
DynamicalTime utcToDynamical(std::int64_t utcMilliseconds, const LeapSecondTable& table);
DynamicalTime utcToDynamical(std::int64_t utcMilliseconds);
// Dynamical time back to UTC milliseconds with the count at t.
std::int64_t dynamicalToUtc(DynamicalTime t, const LeapSecondTable& table);
std::int64_t dynamicalToUtc(DynamicalTime t);

// Mean sidereal time at Greenwich (Meeus 12.4) for the instant's Julian day, in decimal degrees
// within [0, 360).
Angle greenwichMeanSiderealTime(DynamicalTime t);

// (JD - 2,440,587.5) x 86,400, truncated.
std::int64_t julianDayToUnixSeconds(double julianDay);

} // namespace Astro
