// The lunar series against the worked examples of Meeus's Astronomical Algorithms (2nd ed.):
// 47.a (the Moon's position), 22.a (nutation) and 12.a (sidereal time).
#include "scheduling/lunar/astro_angle.h"
#include "scheduling/lunar/astro_moon_position.h"
#include "scheduling/lunar/astro_nutation.h"
#include "scheduling/lunar/astro_time_scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <variant>

namespace {

// Dynamical milliseconds of a Julian day.
Astro::DynamicalTime atJulianDay(double jd)
{
    return Astro::dynamicalFromMilliseconds(static_cast<std::int64_t>(jd * 86400000.0) -
                                            210866760000000);
}

} // namespace

TEST(AstroTablesTest, RowCounts)
{
    EXPECT_EQ(Astro::moonLongitudeTermCount(), 60u);
    EXPECT_EQ(Astro::moonLatitudeTermCount(), 60u);
    EXPECT_EQ(Astro::nutationTermCount(), 63u);
}

TEST(AstroTimeScalesTest, JulianDayAndUnixSeconds)
{
    EXPECT_DOUBLE_EQ(Astro::julianDay(Astro::dynamicalFromMilliseconds(0)), 2440587.5);
    EXPECT_DOUBLE_EQ(Astro::julianDay(atJulianDay(2451545.0)), 2451545.0);
    EXPECT_DOUBLE_EQ(Astro::julianCenturies(atJulianDay(2451545.0)), 0.0);
    EXPECT_EQ(Astro::julianDayToUnixSeconds(2440587.5), 0);
    EXPECT_EQ(Astro::julianDayToUnixSeconds(2451545.0), 946728000);
}

TEST(AstroMoonPositionTest, MeeusExample47a)
{
    for (bool lowAccuracy : {false, true}) {
        const Astro::DynamicalTime t = atJulianDay(2448724.5);
        const Astro::MoonPosition p = Astro::moonPosition(t, lowAccuracy);
        // The example's 133.162655 is before nutation; the apparent longitude adds delta-psi.
        const double psi = Astro::nutation(Astro::julianCenturies(t), lowAccuracy).longitude;
        EXPECT_NEAR(p.longitude - psi / 3600.0, 133.162655, 0.001) << lowAccuracy;
        EXPECT_NEAR(p.longitude, 133.167265, 0.001);
        EXPECT_NEAR(p.latitude, -3.229126, 0.001);
        EXPECT_NEAR(p.distance, 368409.7, 0.5);
        EXPECT_NEAR(p.rightAscension.degrees(), 134.688470, 0.001);
        EXPECT_NEAR(p.declination.degrees(), 13.768368, 0.001);
    }
}

// The terms' sines and cosines from the multiples of the fundamental arguments against each
// taken directly: a wrong multiple or sign in the angle sums moves the position by far more.
TEST(AstroMoonPositionTest, AngleSumsAgreeWithTheDirectSeries)
{
    const auto circular = [](double a, double b) {
        const double d = std::fabs(a - b);
        return d > 180.0 ? 360.0 - d : d;
    };
    // 1900 to 2100 in steps of 36.6 days and an odd part of a day.
    for (std::int64_t ms = -2208988800000; ms < 4102444800000; ms += 3162240000 + 12345678) {
        const Astro::DynamicalTime t = Astro::dynamicalFromMilliseconds(ms);
        const Astro::MoonPosition sums = Astro::moonPosition(t, true);
        const Astro::MoonPosition direct =
            Astro::moonPosition(t, true, Astro::SeriesArguments::Direct);
        ASSERT_LT(circular(sums.longitude, direct.longitude), 1e-9) << ms;
        ASSERT_LT(std::fabs(sums.latitude - direct.latitude), 1e-9) << ms;
        ASSERT_LT(std::fabs(sums.distance - direct.distance), 1e-6) << ms;
        ASSERT_LT(circular(sums.rightAscension.degrees(), direct.rightAscension.degrees()), 1e-9)
            << ms;
        ASSERT_LT(std::fabs(sums.declination.degrees() - direct.declination.degrees()), 1e-9) << ms;
    }
}

TEST(AstroNutationTest, MeeusExample22a)
{
    const double T = Astro::julianCenturies(atJulianDay(2446895.5));
    const Astro::Nutation full = Astro::nutation(T, false);
    EXPECT_NEAR(full.longitude, -3.788, 0.001);
    EXPECT_NEAR(full.obliquity, 9.443, 0.001);
    const Astro::Nutation low = Astro::nutation(T, true);
    EXPECT_NEAR(low.longitude, -3.788, 0.5);
    EXPECT_NEAR(low.obliquity, 9.443, 0.5);
    // 23 deg 26' 27.407" in the example.
    EXPECT_NEAR(Astro::meanObliquity(T), 23.0 + 26.0 / 60 + 27.407 / 3600, 1e-5);
}

TEST(AstroSiderealTest, MeeusExample12a)
{
    const Astro::Angle theta = Astro::greenwichMeanSiderealTime(atJulianDay(2446895.5));
    EXPECT_NEAR(theta.degrees(), 197.693195, 1e-6);
    const Astro::Angle hms = theta.toHoursMinutesSeconds();
    EXPECT_EQ(hms.parts().whole, 13);
    EXPECT_EQ(hms.parts().minutes, 10);
    EXPECT_NEAR(hms.parts().seconds, 46.3668, 1e-3);
    EXPECT_NEAR(hms.hoursToDegrees().degrees(), theta.degrees(), 1e-9);
}

TEST(AstroAngleTest, PartsCarryTheSignAndTheOtherFormIsAnError)
{
    const Astro::Angle dms = Astro::Angle::fromDegrees(-12.5125).toDegreesMinutesSeconds();
    EXPECT_EQ(dms.parts().whole, -12);
    EXPECT_EQ(dms.parts().minutes, -30);
    EXPECT_NEAR(dms.parts().seconds, -45.0, 1e-6);
    EXPECT_NEAR(dms.partsToDegrees().degrees(), -12.5125, 1e-9);
    const Astro::Angle hms = Astro::Angle::fromDegrees(-15.25).toHoursMinutesSeconds();
    EXPECT_EQ(hms.parts().whole, -1);
    EXPECT_EQ(hms.parts().minutes, -1);
    EXPECT_FALSE(dms.isDecimal());
    EXPECT_THROW(dms.degrees(), std::bad_variant_access);
    EXPECT_THROW(Astro::Angle::fromDegrees(1.0).parts(), std::bad_variant_access);
}
