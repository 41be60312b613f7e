#include "scheduling/lunar/astro_moon_position.h"

#include "scheduling/lunar/astro_nutation.h"

#include <cmath>
#include <iterator>

namespace Astro {

namespace {

// Multiples of D, M, M', F and the coefficient(s) in millionths of a degree (longitude,
// latitude) or thousandths of a km (distance).
struct MoonLongitudeTerm
{
    signed char d, m, mPrime, f;
    double longitude, distance;
};

struct MoonLatitudeTerm
{
    signed char d, m, mPrime, f;
    double latitude;
};

constexpr MoonLongitudeTerm longitudeTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
};
static_assert(std::size(longitudeTerms) == 60, "table 47.A has 60 rows");

constexpr MoonLatitudeTerm latitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},   {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},  {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},  {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};
static_assert(std::size(latitudeTerms) == 60, "table 47.B has 60 rows");

// The eccentricity factor of a term: E for a multiple of M of +-1, E^2 for +-2.
double eccentricityFactor(int m, double E)
{
    const int magnitude = m < 0 ? -m : m;
    return magnitude == 1 ? E : magnitude == 2 ? E * E : 1.0;
}

// The sine and cosine of an angle; sums and differences of angles by the addition theorems, so
// that the series' 120 arguments cost a few multiplications each instead of a sine or cosine.
struct SinCos
{
    double sine = 0.0;
    double cosine = 1.0;
};

SinCos operator+(const SinCos& a, const SinCos& b)
{
    return {a.sine * b.cosine + a.cosine * b.sine, a.cosine * b.cosine - a.sine * b.sine};
}

SinCos operator-(const SinCos& a, const SinCos& b)
{
    return {a.sine * b.cosine - a.cosine * b.sine, a.cosine * b.cosine + a.sine * b.sine};
}

SinCos sinCosOf(double degrees)
{
    SinCos result;
    sinCosDegrees(degrees, result.sine, result.cosine);
    return result;
}

// The multiples -4..4 of an angle (the tables use no larger ones).
class Multiples
{
public:
    explicit Multiples(double degrees)
    {
        const SinCos one = sinCosOf(degrees);
        for (int k = 1; k <= 4; ++k) {
            m_values[4 + k] = m_values[3 + k] + one;
            m_values[4 - k] = {-m_values[4 + k].sine, m_values[4 + k].cosine};
        }
    }
    const SinCos& operator[](int k) const { return m_values[4 + k]; }

private:
    SinCos m_values[9];
};

double atanDegrees(double y, double x)
{
    return std::atan(y / x) * 180.0 / 3.14159265358979323846;
}

} // namespace

std::size_t moonLongitudeTermCount()
{
    return std::size(longitudeTerms);
}

std::size_t moonLatitudeTermCount()
{
    return std::size(latitudeTerms);
}

MoonPosition moonPosition(DynamicalTime t, bool lowAccuracy, SeriesArguments arguments)
{
    const double T = julianCenturies(t);
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double Lp = reduceDegrees(218.3164477 + 481267.88123421 * T - 0.0015786 * T2 +
                                    T3 / 538841.0 - T4 / 65194000.0);
    const double D = reduceDegrees(297.8501921 + 445267.1114034 * T - 0.0018819 * T2 +
                                   T3 / 545868.0 - T4 / 113065000.0);
    const double M =
        reduceDegrees(357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0);
    const double Mp = reduceDegrees(134.9633964 + 477198.8675055 * T + 0.0087414 * T2 +
                                    T3 / 69699.0 - T4 / 14712000.0);
    const double F = reduceDegrees(93.272095 + 483202.0175233 * T - 0.0036539 * T2 -
                                   T3 / 3526000.0 + T4 / 863310000.0);
    const double A1 = reduceDegrees(119.75 + 131.849 * T);
    const double A2 = reduceDegrees(53.09 + 479264.29 * T);
    const double A3 = reduceDegrees(313.45 + 481266.484 * T);
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;

    const bool direct = arguments == SeriesArguments::Direct;
    const Multiples dMultiples(D), mMultiples(M), mPrimeMultiples(Mp), fMultiples(F);
    const auto argumentOf = [&](const auto& term) {
        if (direct)
            return sinCosOf(term.d * D + term.m * M + term.mPrime * Mp + term.f * F);
        // Zero multiples add nothing; most terms have two.
        SinCos argument = dMultiples[term.d];
        if (term.m != 0)
            argument = argument + mMultiples[term.m];
        if (term.mPrime != 0)
            argument = argument + mPrimeMultiples[term.mPrime];
        if (term.f != 0)
            argument = argument + fMultiples[term.f];
        return argument;
    };
    double sumL = 0.0, sumR = 0.0, sumB = 0.0;
    for (const MoonLongitudeTerm& term : longitudeTerms) {
        const SinCos argument = argumentOf(term);
        const double factor = eccentricityFactor(term.m, E);
        sumL += term.longitude * factor * argument.sine;
        sumR += term.distance * factor * argument.cosine;
    }
    for (const MoonLatitudeTerm& term : latitudeTerms)
        sumB += term.latitude * eccentricityFactor(term.m, E) * argumentOf(term).sine;
    const SinCos a1 = sinCosOf(A1), lp = sinCosOf(Lp);
    const SinCos& f = fMultiples[1];
    const SinCos& mp = mPrimeMultiples[1];
    const double sinLpMinusF = direct ? sinDegrees(Lp - F) : (lp - f).sine;
    const double sinA1MinusF = direct ? sinDegrees(A1 - F) : (a1 - f).sine;
    const double sinA1PlusF = direct ? sinDegrees(A1 + F) : (a1 + f).sine;
    const double sinLpMinusMp = direct ? sinDegrees(Lp - Mp) : (lp - mp).sine;
    const double sinLpPlusMp = direct ? sinDegrees(Lp + Mp) : (lp + mp).sine;
    sumL += 3958 * a1.sine + 1962 * sinLpMinusF + 318 * sinDegrees(A2);
    sumB += -2235 * lp.sine + 382 * sinDegrees(A3) + 175 * sinA1MinusF + 175 * sinA1PlusF +
            127 * sinLpMinusMp - 115 * sinLpPlusMp;

    const Nutation nut = nutation(T, lowAccuracy);
    MoonPosition result;
    result.longitude = reduceDegrees(Lp + sumL / 1000000.0 + nut.longitude / 3600.0);
    result.latitude = sumB / 1000000.0;
    result.distance = 385000.56 + sumR / 1000.0;

    const double epsilon = meanObliquity(T) + nut.obliquity / 3600.0;
    const double lambda = result.longitude;
    const double beta = result.latitude;
    double sinLambda, cosLambda, sinEpsilon, cosEpsilon, sinBeta, cosBeta;
    sinCosDegrees(lambda, sinLambda, cosLambda);
    sinCosDegrees(epsilon, sinEpsilon, cosEpsilon);
    sinCosDegrees(beta, sinBeta, cosBeta);
    const double y =
        sinLambda * cosEpsilon - std::tan(beta * 3.14159265358979323846 / 180.0) * sinEpsilon;
    const double x = cosLambda;
    double alpha = atanDegrees(y, x);
    if (x < 0)
        alpha += 180.0;
    else if (x > 0 && y < 0)
        alpha += 360.0;
    const double sinDelta = sinBeta * cosEpsilon + cosBeta * sinEpsilon * sinLambda;
    result.rightAscension = Angle::fromDegrees(alpha);
    result.declination = Angle::fromDegrees(std::asin(sinDelta) * 180.0 / 3.14159265358979323846);
    return result;
}

} // namespace Astro
