#include "scheduling/lunar/astro_time_scales.h"

#include "scheduling/lunar/leap_second_table.h"

#include <cmath>

namespace Astro {

namespace {

constexpr std::int64_t julianDayOffsetMs = 210866760000000;
constexpr double millisecondsPerDay = 86400000.0;

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// (count + 10 + 32.184) s in milliseconds, ties to even.
std::int64_t offsetMilliseconds(const LeapSecondTable& table, std::int64_t utcSeconds)
{
    const double seconds = static_cast<double>(table.countAt(utcSeconds)) + 10.0 + 32.184;
    return static_cast<std::int64_t>(std::nearbyint(seconds * 1000.0));
}

} // namespace

double julianDay(DynamicalTime t)
{
    return static_cast<double>(millisecondsOf(t) + julianDayOffsetMs) / millisecondsPerDay;
}

double julianCenturies(DynamicalTime t)
{
    return (julianDay(t) - 2451545.0) / 36525.0;
}

DynamicalTime utcToDynamical(std::int64_t utcMilliseconds, const LeapSecondTable& table)
{
    const std::int64_t first = offsetMilliseconds(table, floorDiv(utcMilliseconds, 1000));
    const std::int64_t second =
        offsetMilliseconds(table, floorDiv(utcMilliseconds + first + 1000, 1000));
    return dynamicalFromMilliseconds(utcMilliseconds + second);
}

DynamicalTime utcToDynamical(std::int64_t utcMilliseconds)
{
    return utcToDynamical(utcMilliseconds, LeapSecondTable::system());
}

std::int64_t dynamicalToUtc(DynamicalTime t, const LeapSecondTable& table)
{
    const std::int64_t ms = millisecondsOf(t);
    return ms - offsetMilliseconds(table, floorDiv(ms, 1000));
}

std::int64_t dynamicalToUtc(DynamicalTime t)
{
    return dynamicalToUtc(t, LeapSecondTable::system());
}

Angle greenwichMeanSiderealTime(DynamicalTime t)
{
    const double T = julianCenturies(t);
    const double d = julianDay(t) - 2451545.0;
    const double theta =
        280.46061837 + 360.98564736629 * d + 0.000387933 * T * T - T * T * T / 38710000.0;
    const double reduced = std::fmod(theta, 360.0);
    return Angle::fromDegrees(reduced < 0 ? reduced + 360.0 : reduced);
}

std::int64_t julianDayToUnixSeconds(double julianDay)
{
    return static_cast<std::int64_t>((julianDay - 2440587.5) * 86400.0);
}

} // namespace Astro
