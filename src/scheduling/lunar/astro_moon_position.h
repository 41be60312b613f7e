// The Moon's geocentric apparent position at a dynamical instant, from the series of Meeus's
// chapter 47 (tables 47.A and 47.B) with the nutation of chapter 22.
#pragma once

#include "scheduling/lunar/astro_angle.h"
#include "scheduling/lunar/astro_time_scales.h"

#include <cstddef>

namespace Astro {

struct MoonPosition
{
    Angle rightAscension;   // decimal degrees, [0, 360)
    Angle declination;      // decimal degrees
    double distance = 0.0;  // km, centre to centre
    double longitude = 0.0; // apparent ecliptic longitude, degrees
    double latitude = 0.0;  // ecliptic latitude, degrees
};

// How the series' terms get the sine and cosine of their arguments: from the multiples of the
// four fundamental arguments by the addition theorems (a few multiplications a term), or each
// from a call of its own. The two agree to about 1e-13 degrees.
enum class SeriesArguments { AngleSums, Direct };

MoonPosition moonPosition(DynamicalTime t, bool lowAccuracy,
                          SeriesArguments arguments = SeriesArguments::AngleSums);

// Rows of tables 47.A (longitude and distance) and 47.B (latitude).
std::size_t moonLongitudeTermCount();
std::size_t moonLatitudeTermCount();

} // namespace Astro
