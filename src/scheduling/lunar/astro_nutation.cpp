#include "scheduling/lunar/astro_nutation.h"

#include <cmath>
#include <iterator>

namespace Astro {

namespace {

constexpr double degreesToRadians = 3.14159265358979323846 / 180.0;

// One row of Meeus's table 22.A: multiples of D, M, M', F, Omega; delta-psi and delta-epsilon
// in 0.0001 arcseconds with their per-century terms.
struct NutationTerm
{
    signed char d, m, mPrime, f, omega;
    double psi, psiT, epsilon, epsilonT;
};

constexpr NutationTerm nutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
    {-2, 0, 2, 0, 1, 4, 0, 0, 0},
    {-2, 1, 0, 2, 1, 4, 0, 0, 0},
    {0, 0, 1, -2, 0, 4, 0, 0, 0},
    {-1, 0, 1, 0, 0, -4, 0, 0, 0},
    {-2, 1, 0, 0, 0, -4, 0, 0, 0},
    {1, 0, 0, 0, 0, -4, 0, 0, 0},
    {0, 0, 1, 2, 0, 3, 0, 0, 0},
    {0, 0, -2, 2, 2, -3, 0, 0, 0},
    {-1, -1, 1, 0, 0, -3, 0, 0, 0},
    {0, 1, 1, 0, 0, -3, 0, 0, 0},
    {0, -1, 1, 2, 2, -3, 0, 0, 0},
    {2, -1, -1, 2, 2, -3, 0, 0, 0},
    {0, 0, 3, 2, 2, -3, 0, 0, 0},
    {2, -1, 0, 2, 2, -3, 0, 0, 0},
};
static_assert(std::size(nutationTerms) == 63, "table 22.A has 63 rows");

double ascendingNode(double T)
{
    return 125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000.0;
}

Nutation fullNutation(double T)
{
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double D = 297.85036 + 445267.111480 * T - 0.0019142 * T2 + T3 / 189474.0;
    const double M = 357.52772 + 35999.050340 * T - 0.0001603 * T2 - T3 / 300000.0;
    const double Mp = 134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250.0;
    const double F = 93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270.0;
    const double omega = ascendingNode(T);
    Nutation result;
    for (const NutationTerm& term : nutationTerms) {
        const double argument =
            term.d * D + term.m * M + term.mPrime * Mp + term.f * F + term.omega * omega;
        double sine, cosine;
        sinCosDegrees(argument, sine, cosine);
        result.longitude += (term.psi + term.psiT * T) * sine;
        result.obliquity += (term.epsilon + term.epsilonT * T) * cosine;
    }
    result.longitude /= 10000.0;
    result.obliquity /= 10000.0;
    return result;
}

} // namespace

double reduceDegrees(double degrees)
{
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

double sinDegrees(double degrees)
{
    return std::sin(degrees * degreesToRadians);
}

double cosDegrees(double degrees)
{
    return std::cos(degrees * degreesToRadians);
}

void sinCosDegrees(double degrees, double& sine, double& cosine)
{
    // glibc's sincos shares the argument reduction of sin and cos and rounds as they do.
    ::sincos(degrees * degreesToRadians, &sine, &cosine);
}

Nutation nutation(double T, bool lowAccuracy)
{
    if (!lowAccuracy)
        return fullNutation(T);
    const double omega = ascendingNode(T);
    const double L = 280.4665 + 36000.7698 * T;
    const double Lm = 218.3165 + 481267.8813 * T;
    double sinOmega, cosOmega, sin2L, cos2L, sin2Lm, cos2Lm, sin2Omega, cos2Omega;
    sinCosDegrees(omega, sinOmega, cosOmega);
    sinCosDegrees(2 * L, sin2L, cos2L);
    sinCosDegrees(2 * Lm, sin2Lm, cos2Lm);
    sinCosDegrees(2 * omega, sin2Omega, cos2Omega);
    Nutation result;
    result.longitude = -17.20 * sinOmega - 1.32 * sin2L - 0.23 * sin2Lm + 0.21 * sin2Omega;
    result.obliquity = 9.20 * cosOmega + 0.57 * cos2L + 0.10 * cos2Lm - 0.09 * cos2Omega;
    return result;
}

double meanObliquity(double T)
{
    return 23.43929 - 0.0130041667 * T - 1.638889e-7 * T * T + 5.036111e-7 * T * T * T;
}

std::size_t nutationTermCount()
{
    return std::size(nutationTerms);
}

} // namespace Astro
