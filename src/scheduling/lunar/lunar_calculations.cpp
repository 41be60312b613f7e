#include "scheduling/lunar/lunar_calculations.h"

#include "scheduling/lunar/astro_moon_position.h"
#include "scheduling/lunar/astro_nutation.h"

#include "zelkor_core/geo_coord.h"

#include <cmath>
#include <ctime>

namespace Lunar {

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double horizon = -1.0;

double asinDegrees(double value)
{
    return std::asin(value) / radiansPerDegree;
}

double tanDegrees(double degrees)
{
    return std::tan(degrees * radiansPerDegree);
}

double newOrFullCorrection(double T, double M, double Mp, double F)
{
    using Astro::sinDegrees;
    return (0.1734 - 0.000393 * T) * sinDegrees(M) + 0.0021 * sinDegrees(2 * M) -
           0.4068 * sinDegrees(Mp) + 0.0161 * sinDegrees(2 * Mp) - 0.0004 * sinDegrees(3 * Mp) +
           0.0104 * sinDegrees(2 * F) - 0.0051 * sinDegrees(M + Mp) - 0.0074 * sinDegrees(M - Mp) +
           0.0004 * sinDegrees(2 * F + M) - 0.0004 * sinDegrees(2 * F - M) -
           0.0006 * sinDegrees(2 * F + Mp) + 0.0010 * sinDegrees(2 * F - Mp) +
           0.0005 * sinDegrees(M + 2 * Mp);
}

double quarterCorrection(double T, double M, double Mp, double F, bool first)
{
    using Astro::cosDegrees;
    using Astro::sinDegrees;
    const double sum = (0.1721 - 0.0004 * T) * sinDegrees(M) + 0.0021 * sinDegrees(2 * M) -
                       0.6280 * sinDegrees(Mp) + 0.0089 * sinDegrees(2 * Mp) -
                       0.0004 * sinDegrees(3 * Mp) + 0.0079 * sinDegrees(2 * F) -
                       0.0119 * sinDegrees(M + Mp) - 0.0047 * sinDegrees(M - Mp) +
                       0.0003 * sinDegrees(2 * F + M) - 0.0004 * sinDegrees(2 * F - M) -
                       0.0006 * sinDegrees(2 * F + Mp) + 0.0021 * sinDegrees(2 * F - Mp) +
                       0.0003 * sinDegrees(M + 2 * Mp) + 0.0004 * sinDegrees(M - 2 * Mp) -
                       0.0003 * sinDegrees(2 * M + Mp);
    const double w = 0.0028 - 0.0004 * cosDegrees(M) + 0.0003 * cosDegrees(Mp);
    return first ? sum + w : sum - w;
}

std::int64_t firstLunationOfMonth(int year, int month)
{
    return static_cast<std::int64_t>(std::floor((year - 1900 + month / 12.0) * 12.3685));
}

// How far the altitude moves at most in one minute of the scan at a latitude, in degrees. The
// site's zenith turns with the sky along its parallel: 360.9856 deg/day = 0.2507 deg/min, times
// cos(latitude) (0.259 with a leap second inside the minute, as the sidereal time comes from
// UTC). The Moon itself moves less than 16 deg/day = 0.012 deg/min. The geometric altitude, the
// angle between the two directions, changes by no more than the sum, and the parallax (below
// 1.03 deg, cos h times its sine) by less than 2% of that: at most 0.27 cos(latitude) + 0.013.
// Twice that leaves a wide margin.
double maxAltitudeChangePerMinute(double latitude)
{
    return 0.5 * std::fabs(Astro::cosDegrees(latitude)) + 0.03;
}

// The refraction term lies in 0..0.0125 deg wherever the geometric altitude h is -4 deg or more,
// and within +-1 deg always (larger values are dropped), but below -4 deg it swings with the
// formula's pole. From an altitude at `distance` from the horizon, the altitude without
// refraction (h minus parallax) must move by more than distance - 0.0125 before the test can
// fail, by more than distance - 1.0125 below the horizon when distance exceeds 3 (h may then be
// under -4 with a refraction of up to +1).
double refractionAllowance(double distance)
{
    return distance <= 3.0 ? 0.02 : 1.02;
}

// The altitude of a position at a site for the sidereal time theta0; `geometric` is set to the
// altitude before parallax and refraction.
double altitudeOf(const Astro::MoonPosition& position, double theta0, double latitude,
                  double longitudeWest, double& geometric)
{
    const double alpha = position.rightAscension.degrees();
    const double delta = position.declination.degrees();
    const double H = Astro::reduceDegrees(theta0 - longitudeWest - alpha);
    // Rounding can lift the sine of an altitude near the zenith or nadir just past 1, where
    // asin gives NaN, which the scan would take for a crossing.
    double sinLatitude, cosLatitude, sinDelta, cosDelta;
    Astro::sinCosDegrees(latitude, sinLatitude, cosLatitude);
    Astro::sinCosDegrees(delta, sinDelta, cosDelta);
    const double sinH = sinLatitude * sinDelta + cosLatitude * cosDelta * Astro::cosDegrees(H);
    const double h = asinDegrees(sinH > 1.0 ? 1.0 : sinH < -1.0 ? -1.0 : sinH);
    geometric = h;
    const double sinParallax =
        Astro::sinDegrees(8.794 / (position.distance / 149597870.7) / 3600.0);
    const double parallax = asinDegrees(Astro::cosDegrees(h) * sinParallax);
    double refraction = 1.02 / tanDegrees(h + 10.3 / (h + 5.11)) / 3600.0;
    // The formula has a pole at -5.11 degrees, far below the horizon the scan looks for.
    if (!std::isfinite(refraction) || std::fabs(refraction) > 1.0)
        refraction = 0.0;
    return h + refraction - parallax;
}

DateTime dateTimeOf(Astro::DynamicalTime t)
{
    return DateTime::fromMilliseconds(Astro::millisecondsOf(t));
}

} // namespace

double phaseJulianDayOfLunation(double k)
{
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    double jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * T2 - 0.000000155 * T3 +
                0.00033 * Astro::sinDegrees(166.56 + 132.87 * T - 0.009173 * T2);
    const double M = 359.2242 + 29.10535608 * k - 0.0000333 * T2 - 0.00000347 * T3;
    const double Mp = 306.0253 + 385.81691806 * k + 0.0107306 * T2 + 0.00001236 * T3;
    const double F = 21.2964 + 390.67050646 * k - 0.0016528 * T2 - 0.00000239 * T3;
    const double fraction = k - std::floor(k);
    if (std::fabs(fraction) < 0.01 || std::fabs(fraction - 0.5) < 0.01 ||
        std::fabs(fraction - 1.0) < 0.01)
        jd += newOrFullCorrection(T, M, Mp, F);
    else
        jd += quarterCorrection(T, M, Mp, F, fraction < 0.5);
    return jd;
}

double phaseJulianDay(int year, int month, double fraction)
{
    return phaseJulianDayOfLunation(static_cast<double>(firstLunationOfMonth(year, month)) +
                                    fraction);
}

PhaseSet phasesAfterSeconds(std::int64_t utcSeconds)
{
    PhaseSet result;
    result.from = DateTime::fromTimeT(static_cast<std::time_t>(utcSeconds));
    const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    if (gmtime_r(&seconds, &utc) == nullptr)
        return result;
    // Lunation by lunation from the one the month starts in. Stepping by calendar month instead
    // would skip a lunation about every 33 months (12.3685 lunations fall in 12 months).
    const std::int64_t first = firstLunationOfMonth(utc.tm_year + 1900, utc.tm_mon);
    std::array<bool, 4> found{};
    int count = 0;
    for (std::int64_t k = first; k < first + 3 && count < 4; ++k) {
        for (int i = 0; i < 4 && count < 4; ++i) {
            if (found[i])
                continue;
            const std::int64_t s = Astro::julianDayToUnixSeconds(
                phaseJulianDayOfLunation(static_cast<double>(k) + i / 4.0));
            if (s <= utcSeconds)
                continue;
            found[i] = true;
            result.phases[i] = DateTime::fromTimeT(static_cast<std::time_t>(s));
            if (count == 0)
                result.next = i;
            ++count;
        }
    }
    return result;
}

double siteDegrees(const GeoCoord& coord, std::uint8_t positiveCode)
{
    if (coord.hemisphere == GeoCoord::NotSet)
        return 0.0;
    const double value = coord.degrees + coord.minutes / 60.0;
    return coord.hemisphere == positiveCode ? value : -value;
}

double moonAltitude(Astro::DynamicalTime t, double latitude, double longitudeWest)
{
    const std::int64_t utc = Astro::dynamicalToUtc(t);
    const double theta0 = Astro::greenwichMeanSiderealTime(Astro::utcToDynamical(utc)).degrees();
    double geometric = 0.0;
    const double altitude =
        altitudeOf(Astro::moonPosition(t, true), theta0, latitude, longitudeWest, geometric);
    // Near the refraction formula's pole (a geometric altitude of -5.11 deg) a change in the
    // last bits of the position moves the result by up to 1e-5 deg. There the terms' sines and
    // cosines are taken directly, so that the values there stay those of the direct series.
    if (geometric > -5.36 && geometric < -4.86)
        return altitudeOf(Astro::moonPosition(t, true, Astro::SeriesArguments::Direct), theta0,
                          latitude, longitudeWest, geometric);
    return altitude;
}

bool scanWhile(Astro::DynamicalTime& t, double& altitudeAtT,
               const std::function<double(Astro::DynamicalTime)>& altitude, bool below,
               double maxChangePerMinute)
{
    const auto keepGoing = [below](double a) { return below ? a <= horizon : a >= horizon; };
    const Astro::DynamicalTime start = t;
    double current = altitudeAtT;
    std::int64_t minute = 0;
    for (;;) {
        // The minutes at which the altitude provably still satisfies the test are not evaluated.
        // The part of the altitude without refraction has to move by more than the distance to
        // the horizon less the refraction allowance before the test can fail (see
        // refractionAllowance), and it moves by at most maxChangePerMinute a minute.
        std::int64_t skip = 0;
        if (keepGoing(current)) {
            const double distance = std::fabs(current - horizon);
            const double room = (distance - refractionAllowance(distance)) / maxChangePerMinute;
            if (room >= 1.0)
                skip = room < static_cast<double>(longestScanMinutes)
                           ? static_cast<std::int64_t>(room)
                           : longestScanMinutes;
        }
        minute += skip + 1;
        if (minute > longestScanMinutes) {
            t = start + std::chrono::minutes(longestScanMinutes);
            return false;
        }
        t = start + std::chrono::minutes(minute);
        current = altitude(t);
        if (!keepGoing(current)) {
            altitudeAtT = current;
            return true;
        }
    }
}

RiseSet riseAndSetAfter(Astro::DynamicalTime t, double latitude, double longitudeWest)
{
    const auto altitude = [latitude, longitudeWest](Astro::DynamicalTime at) {
        return moonAltitude(at, latitude, longitudeWest);
    };
    const double maxChange = maxAltitudeChangePerMinute(latitude);
    RiseSet result{{LunarEvent::Moonrise, DateTime()}, {LunarEvent::Moonset, DateTime()}};
    double current = altitude(t);
    const bool down = current < horizon;
    LunarEvent firstKey = down ? LunarEvent::Moonrise : LunarEvent::Moonset;
    LunarEvent secondKey = down ? LunarEvent::Moonset : LunarEvent::Moonrise;
    Astro::DynamicalTime at = t;
    if (!scanWhile(at, current, altitude, down, maxChange))
        return result;
    result[firstKey] = dateTimeOf(at);
    if (scanWhile(at, current, altitude, !down, maxChange))
        result[secondKey] = dateTimeOf(at);
    return result;
}

} // namespace Lunar
