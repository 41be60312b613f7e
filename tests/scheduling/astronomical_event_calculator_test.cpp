#include "scheduling/astronomical_event_calculator.h"

#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr std::int32_t none = INT_MAX;

struct Site
{
    GeoCoord latitude;
    GeoCoord longitude;
};

const std::map<std::string, Site>& sites()
{
    static const std::map<std::string, Site> table = {
        {"London", {{0, 51, 30, 0}, {1, 0, 7, 0}}},
        {"NewYork", {{0, 40, 43, 0}, {1, 74, 0, 0}}},
        {"Sydney", {{1, 33, 52, 0}, {0, 151, 12, 0}}},
        {"Reykjavik", {{0, 64, 8, 0}, {1, 21, 56, 0}}},
        {"Singapore", {{0, 1, 17, 0}, {0, 103, 51, 0}}},
    };
    return table;
}

// A calculator at a site that answers UTC wall-clock times.
struct CalculatorAt : AstronomicalEventCalculator
{
    explicit CalculatorAt(const Site& site)
    {
        setSite(site.latitude, site.longitude);
        TimeZoneRule utc;
        utc.utcOffset = 0;
        setTimeZoneRule(utc);
    }
};

// The six events of a day in the order sunrise, sunset, civil dawn, civil dusk, nautical dawn,
// nautical dusk, as seconds from 00:00 UTC of the day; none for a null event.
std::array<std::int32_t, 6> eventSeconds(AstronomicalEventCalculator& calculator, const QDate& date)
{
    const QDateTime day(date, QTime(12, 0), Qt::UTC);
    const QDateTime base(date, QTime(0, 0), Qt::UTC);
    const QDateTime events[6] = {calculator.sunrise(day),      calculator.sunset(day),
                                 calculator.civilDawn(day),    calculator.civilDusk(day),
                                 calculator.nauticalDawn(day), calculator.nauticalDusk(day)};
    std::array<std::int32_t, 6> seconds{};
    for (int i = 0; i < 6; ++i) {
        const QDateTime wallClock(events[i].date(), events[i].time(), Qt::UTC);
        seconds[i] = events[i].isNull() ? none : std::int32_t(base.secsTo(wallClock));
    }
    return seconds;
}

TEST(AstronomicalEventCalculatorTest, HandWorkedLondonSolstices)
{
    // 51 30' N, 0 7' W: the whole minutes of the fixed-point core, before any zone conversion.
    CalculatorAt calculator(sites().at("London"));
    const auto hm = [](int h, int m) { return h * 3600 + m * 60; };
    EXPECT_EQ(eventSeconds(calculator, QDate(2024, 6, 21)),
              (std::array<std::int32_t, 6>{hm(3, 43), hm(20, 21), hm(2, 55), hm(21, 9), hm(1, 40),
                                           hm(22, 24)}));
    const auto december = eventSeconds(calculator, QDate(2024, 12, 21));
    EXPECT_EQ(december[0], hm(8, 4));
    EXPECT_EQ(december[1], hm(15, 54));
}

// Rise and set times of the sun's centre at 0.833, 6 and 12 degrees below the horizon from
// PyEphem 4.1.4 (pressure 0), in seconds from 00:00 UTC of the date.
struct Reference
{
    const char* site;
    const char* date;
    std::array<std::int32_t, 6> seconds;
};

const Reference references[] = {
    {"London", "2024-03-20", {21735, 65657, 19740, 67659, 17381, 70028}},
    {"London", "2024-06-21", {13391, 73293, 10526, 76158, 6050, 80632}},
    {"London", "2024-09-22", {20830, 64669, 18829, 66664, 16462, 69021}},
    {"London", "2024-12-21", {29034, 57216, 26614, 59636, 24022, 62228}},
    {"London", "2023-02-10", {26651, 61547, 24546, 63655, 22182, 66021}},
    {"NewYork", "2024-03-20", {39509, 83321, 37872, 84961, 35955, 86884}},
    {"NewYork", "2024-06-21", {33905, 88249, 31899, 90254, 29339, 92814}},
    {"NewYork", "2024-09-22", {38642, 82331, 37003, 83967, 35082, 85882}},
    {"NewYork", "2024-12-21", {44208, 77519, 42347, 79379, 40277, 81449}},
    {"NewYork", "2023-02-10", {42983, 80667, 41282, 82370, 39346, 84307}},
    {"Sydney", "2024-03-20", {-14497, 29180, -15993, 30673, -17739, 32416}},
    {"Sydney", "2024-06-21", {-10794, 24837, -12458, 26501, -14333, 28376}},
    {"Sydney", "2024-09-22", {-15318, 28294, -16811, 29790, -18553, 31535}},
    {"Sydney", "2024-12-21", {-19146, 32739, -20896, 34489, -23050, 36644}},
    {"Sydney", "2023-02-10", {-16503, 31993, -18095, 33580, -20002, 35480}},
    {"Reykjavik", "2024-03-20", {26813, 71089, 23951, 73968, 20454, 77496}},
    {"Reykjavik", "2024-06-21", {10536, 86617, none, none, none, none}},
    {"Reykjavik", "2024-09-22", {25918, 70012, 23042, 72871, 19525, 76359}},
    {"Reykjavik", "2024-12-21", {40940, 55785, 36186, 60540, 32041, 64685}},
    {"Reykjavik", "2023-02-10", {34824, 63868, 31643, 67055, 28232, 70474}},
    {"Singapore", "2024-03-20", {-3076, 40515, -4316, 41755, -5756, 43195}},
    {"Singapore", "2024-06-21", {-3567, 40341, -4921, 41695, -6498, 43272}},
    {"Singapore", "2024-09-22", {-3962, 39628, -5202, 40868, -6642, 42308}},
    {"Singapore", "2024-12-21", {-3527, 39856, -4879, 41208, -6451, 42779}},
    {"Singapore", "2023-02-10", {-2602, 40852, -3883, 42132, -5370, 43619}},
};

TEST(AstronomicalEventCalculatorTest, AgreesWithPyEphem)
{
    for (const Reference& reference : references) {
        SCOPED_TRACE(std::string(reference.site) + " " + reference.date);
        CalculatorAt calculator(sites().at(reference.site));
        const QDate date = QDate::fromString(QString::fromLatin1(reference.date), Qt::ISODate);
        const auto seconds = eventSeconds(calculator, date);
        // A table year and the next day's declination: within two and a half minutes, four
        // near the equinoxes at 64 degrees, where the days change fastest.
        const int tolerance = std::string(reference.site) == "Reykjavik" ? 240 : 150;
        for (int i = 0; i < 6; ++i) {
            if (reference.seconds[i] == none) {
                EXPECT_EQ(seconds[i], none) << i;
                continue;
            }
            ASSERT_NE(seconds[i], none) << i;
            EXPECT_LE(std::abs(seconds[i] - reference.seconds[i]), tolerance) << i;
            EXPECT_EQ(seconds[i] % 60, 0) << i;
        }
    }
}

TEST(AstronomicalEventCalculatorTest, PolarDayAndNight)
{
    CalculatorAt calculator({{0, 70, 0, 0}, {0, 0, 0, 0}});
    const auto summer = eventSeconds(calculator, QDate(2024, 6, 21));
    for (std::int32_t s : summer)
        EXPECT_EQ(s, none);
    const auto winter = eventSeconds(calculator, QDate(2024, 12, 21));
    EXPECT_EQ(winter[0], none);
    EXPECT_EQ(winter[1], none);
    for (int i = 2; i < 6; ++i)
        EXPECT_NE(winter[i], none) << i;

    // A null event is the midnight sun in summer and the sun below the horizon in winter.
    using Altitude = AstronomicalEventCalculator::Altitude;
    const QDateTime june(QDate(2024, 6, 21), QTime(12, 0), Qt::UTC);
    const QDateTime december(QDate(2024, 12, 21), QTime(12, 0), Qt::UTC);
    for (const Altitude altitude : {Altitude::Horizon, Altitude::Civil, Altitude::Nautical}) {
        EXPECT_TRUE(calculator.staysAboveAllDay(june, altitude)) << int(altitude);
        EXPECT_FALSE(calculator.staysAboveAllDay(december, altitude)) << int(altitude);
    }
    CalculatorAt london(sites().at("London"));
    EXPECT_FALSE(london.staysAboveAllDay(june, Altitude::Horizon));
}

TEST(AstronomicalEventCalculatorTest, WesternLongitudeMovesEventsLater)
{
    CalculatorAt greenwich({{0, 45, 0, 0}, {0, 0, 0, 0}});
    CalculatorAt west({{0, 45, 0, 0}, {1, 10, 0, 0}});
    const auto a = eventSeconds(greenwich, QDate(2023, 5, 1));
    const auto b = eventSeconds(west, QDate(2023, 5, 1));
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(b[i] - a[i], 40 * 60, 60) << i;
}

TEST(AstronomicalEventCalculatorTest, DaysUseTheRowOfTheNextDay)
{
    CalculatorAt calculator(sites().at("London"));
    const auto direct = [&](const QDate& row) {
        const SunEventSeconds s = calculator.computeSunTimes(row);
        return std::array<std::int32_t, 6>{s.sunrise,   s.sunset,       s.civilDawn,
                                           s.civilDusk, s.nauticalDawn, s.nauticalDusk};
    };
    EXPECT_EQ(eventSeconds(calculator, QDate(2023, 12, 31)), direct(QDate(2024, 1, 1)));
    // 28 February reads the 29 February row in a leap year, the 1 March row otherwise: equal.
    EXPECT_EQ(eventSeconds(calculator, QDate(2024, 2, 28)),
              eventSeconds(calculator, QDate(2023, 2, 28)));
    const SunEventSeconds invalid = calculator.computeSunTimes(QDate());
    EXPECT_EQ(invalid.sunrise, none);
    EXPECT_EQ(invalid.nauticalDusk, none);
}

TEST(AstronomicalEventCalculatorTest, OneComputationPerDayAndResetForgetsIt)
{
    CalculatorAt calculator(sites().at("London"));
    const QDateTime day(QDate(2024, 6, 21), QTime(12, 0), Qt::UTC);
    const QDateTime sunrise = calculator.sunrise(day);
    EXPECT_EQ(calculator.cachedDay(), day.date());
    // Clearing the site keeps the cache: the same day answers from it, unchanged.
    calculator.clearLocation();
    EXPECT_FALSE(calculator.hasSite());
    EXPECT_EQ(calculator.sunrise(day.addSecs(3600)), sunrise);
    calculator.setSite(sites().at("Sydney").latitude, sites().at("Sydney").longitude);
    EXPECT_FALSE(calculator.cachedDay().isValid());
    EXPECT_NE(calculator.sunrise(day), sunrise);
    calculator.reset();
    EXPECT_FALSE(calculator.cachedDay().isValid());
}

TEST(AstronomicalEventCalculatorTest, ZoneRuleOrMachineZone)
{
    TimeZoneScope zone("UTC-2");
    AstronomicalEventCalculator calculator;
    LocationData location;
    location.latitude = sites().at("London").latitude;
    location.longitude = sites().at("London").longitude;
    location.utcOffset = 60;
    calculator.setLocation(location);
    ASSERT_TRUE(calculator.hasZoneRule());
    const QDateTime day(QDate(2024, 12, 21), QTime(12, 0));
    const QDateTime site = calculator.sunrise(day);
    EXPECT_EQ(site.timeSpec(), Qt::UTC);
    EXPECT_EQ(site.time(), QTime(9, 4));

    calculator.clearTimeZoneRule();
    calculator.reset();
    const QDateTime local = calculator.sunrise(day);
    EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local.time(), QTime(10, 4));

    // A location without coordinates gives no zone rule.
    calculator.setLocation(LocationData());
    EXPECT_FALSE(calculator.hasZoneRule());
}

} // namespace
