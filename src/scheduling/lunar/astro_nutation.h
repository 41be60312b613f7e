// Nutation in longitude and obliquity (Meeus chapter 22) and the mean obliquity of the ecliptic,
// as the lunar position needs them.
#pragma once

#include <cstddef>

namespace Astro {

struct Nutation
{
    double longitude = 0.0; // delta-psi, arcseconds
    double obliquity = 0.0; // delta-epsilon, arcseconds
};

// At T Julian centuries since J2000.0: the four-term form with lowAccuracy (the form the lunar
// code uses), else the 63 terms of the IAU 1980 theory.
Nutation nutation(double T, bool lowAccuracy);
// Rows of the IAU 1980 series.
std::size_t nutationTermCount();
// Degrees.
double meanObliquity(double T);
// Reduces degrees to [0, 360).
double reduceDegrees(double degrees);
double sinDegrees(double degrees);
double cosDegrees(double degrees);
// Both of one angle from one call, the same values as sinDegrees and cosDegrees give.
void sinCosDegrees(double degrees, double& sine, double& cosine);

} // namespace Astro
