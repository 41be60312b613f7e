// The fixed tables of the sun event calculator, all in 16.16 fixed point.
#pragma once

#include <cstdint>

// One day of the reference year: the equation of time in minutes (apparent minus mean solar
// time) and the cosine and tangent of the sun's declination.
struct SunDayRecord
{
    int32_t equationOfTime;
    int32_t cosDeclination;
    int32_t tanDeclination;
};

// Indexed by month index x 31 + day index.
extern const SunDayRecord kSunDayTable[12 * 31];
// Arc cosines in degrees of 1023 evenly spaced values from -1 to 1.
extern const int32_t kSunAcosTable[1023];
