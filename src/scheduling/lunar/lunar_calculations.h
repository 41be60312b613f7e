// The lunar module's calculations without state: the phase dates of Meeus's mean-phase formula
// (epoch 1900), the Moon's altitude at a site and the minute-by-minute rise and set scan.
#pragma once

#include "scheduling/lunar/astro_time_scales.h"
#include "scheduling/lunar/lunar_event.h"

#include "zelkor_core/date_time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>

class GeoCoord;

namespace Lunar {

// One synodic month in whole seconds.
constexpr std::int64_t synodicMonthSeconds = 2551442;
// The rise and set scan gives up (cleared values) after this many minutes.
constexpr std::int64_t longestScanMinutes = 40 * 24 * 60;

// The next occurrence of each phase after a time.
struct PhaseSet
{
    std::array<DateTime, 4> phases; // by LunarEvent 0-3
    DateTime from;
    int next = 4; // the phase that comes first; 4 = none
};

using RiseSet = std::map<LunarEvent, DateTime>;

// Julian day of the phase (fraction 0, 0.25, 0.5 or 0.75) of the lunation that the 0-based
// month of the year starts in.
double phaseJulianDay(int year, int month, double fraction);
// The same for the lunation number k plus the phase fraction.
double phaseJulianDayOfLunation(double k);
// The first occurrence of each phase after `utcSeconds` (strictly later).
PhaseSet phasesAfterSeconds(std::int64_t utcSeconds);

// The site in degrees: degrees + minutes / 60, negative unless the hemisphere byte is
// `positiveCode`; 0 for an unset coordinate.
double siteDegrees(const GeoCoord& coord, std::uint8_t positiveCode);

// The Moon's altitude in degrees (parallax and refraction applied) at a dynamical instant for a
// latitude and a longitude positive west.
double moonAltitude(Astro::DynamicalTime t, double latitude, double longitudeWest);

// The first minute after t (on the grid of whole minutes from t) whose altitude leaves its side
// of the horizon (-1 deg): rises above it when `below` (the scan goes on while at or below),
// falls under it otherwise (on while at or above); t is set to it and `altitudeAtT`, the
// altitude at t, to its altitude. False when none comes within longestScanMinutes. Minutes
// at which the altitude cannot have left its side, as it moves by at most `maxChangePerMinute`
// degrees a minute apart from the refraction, are not evaluated.
bool scanWhile(Astro::DynamicalTime& t, double& altitudeAtT,
               const std::function<double(Astro::DynamicalTime)>& altitude, bool below,
               double maxChangePerMinute);

// The next moonrise and moonset after t at the site, both keys always present (cleared when the
// scan gave up). A moon up at t gives the set first.
RiseSet riseAndSetAfter(Astro::DynamicalTime t, double latitude, double longitudeWest);

} // namespace Lunar
