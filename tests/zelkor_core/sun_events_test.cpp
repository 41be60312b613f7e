#include "zelkor_core/sun_event_calculator.h"
#include "zelkor_core/sun_event_tables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t hm(int hours, int minutes)
{
    return hours * 3600 + minutes * 60;
}

// Noon of a date in the local zone (weekday left unset: the conversions ignore it).
DateTime noonOf(int year, int month, int day)
{
    return DateTime(0, 0, 12, 7, uint8_t(day - 1), uint8_t(month - 1), uint8_t(year - 2000));
}

class SunEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TZ");
        hadZone = old != nullptr;
        if (old)
            oldZone = old;
        setZone("UTC0");
    }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void setZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    static std::vector<int32_t> all(const SunEventCalculator::EventRecord& r)
    {
        return {r.sunrise, r.sunset, r.civilDawn, r.civilDusk, r.nauticalDawn, r.nauticalDusk};
    }
    bool hadZone = false;
    std::string oldZone;
};

TEST_F(SunEvents, EquatorOnTheEquinox)
{
    SunEventCalculator::setLocation(GeoCoord(0, 0, 0, 0), GeoCoord(0, 0, 0, 0),
                                    noonOf(2024, 3, 21));
    EXPECT_EQ(
        all(SunEventCalculator::compute(2, 20)),
        (std::vector<int32_t>{hm(6, 5), hm(18, 11), hm(5, 44), hm(18, 32), hm(5, 20), hm(18, 56)}));
}

TEST_F(SunEvents, LondonAtTheSolstices)
{
    SunEventCalculator::setLocation(GeoCoord(0, 51, 30, 26), GeoCoord(1, 0, 7, 39),
                                    noonOf(2024, 6, 21));
    const auto june = SunEventCalculator::compute(5, 20);
    EXPECT_EQ(june.sunrise, hm(3, 43));
    EXPECT_EQ(june.sunset, hm(20, 21));
    const auto december = SunEventCalculator::compute(11, 20);
    EXPECT_EQ(december.sunrise, hm(8, 3));
    EXPECT_EQ(december.sunset, hm(15, 53));

    const DateTime rise = SunEventCalculator::sunrise(noonOf(2024, 6, 21));
    EXPECT_EQ(rise.hour, 3);
    EXPECT_EQ(rise.minute, 43);
    EXPECT_EQ(rise.second, 0);
    EXPECT_EQ(rise.day, 20);
    EXPECT_EQ(rise.month, 5);
    EXPECT_EQ(rise.year, 24);
    const DateTime set = SunEventCalculator::sunset(noonOf(2024, 12, 21));
    EXPECT_EQ(set.hour, 15);
    EXPECT_EQ(set.minute, 53);
    EXPECT_EQ(set.month, 11);
}

// The latitude's degrees are turned into radians in double precision before the float cosine
// and tangent: at 8° 18' 38" a float product stores a tangent one unit lower, a minute apart.
TEST_F(SunEvents, LatitudeRadiansInDoublePrecision)
{
    SunEventCalculator::setLocation(GeoCoord(0, 8, 18, 38), GeoCoord(0, 0, 0, 0),
                                    noonOf(2024, 1, 14));
    EXPECT_EQ(SunEventCalculator::compute(0, 13).nauticalDawn, hm(5, 30));
    EXPECT_EQ(SunEventCalculator::compute(3, 10).nauticalDawn, hm(5, 7));
}

TEST_F(SunEvents, MidnightSunAnswersNoEvents)
{
    SunEventCalculator::setLocation(GeoCoord(0, 70, 0, 0), GeoCoord(0, 20, 0, 0),
                                    noonOf(2024, 6, 21));
    EXPECT_EQ(all(SunEventCalculator::compute(5, 20)),
              std::vector<int32_t>(6, SunEventCalculator::NoEvent));
    const DateTime date = noonOf(2024, 6, 21);
    const DateTime events[] = {
        SunEventCalculator::sunrise(date),      SunEventCalculator::sunset(date),
        SunEventCalculator::civilDawn(date),    SunEventCalculator::civilDusk(date),
        SunEventCalculator::nauticalDawn(date), SunEventCalculator::nauticalDusk(date)};
    for (const DateTime& event : events) {
        EXPECT_FALSE(event.isValid());
        EXPECT_FALSE(event.hasDate());
    }
}

TEST_F(SunEvents, PoleGivesNoEventsWithoutDividing)
{
    SunEventCalculator::setLocation(GeoCoord(0, 90, 0, 0), GeoCoord(0, 0, 0, 0),
                                    noonOf(2024, 3, 21));
    EXPECT_EQ(all(SunEventCalculator::compute(2, 20)),
              std::vector<int32_t>(6, SunEventCalculator::NoEvent));
    // Seconds from the pole the tangent exceeds the fixed-point range: still no events.
    SunEventCalculator::setLocation(GeoCoord(0, 89, 59, 55), GeoCoord(0, 0, 0, 0),
                                    noonOf(2024, 3, 21));
    EXPECT_EQ(all(SunEventCalculator::compute(2, 20)),
              std::vector<int32_t>(6, SunEventCalculator::NoEvent));
}

TEST_F(SunEvents, WholeMinutesAllYear)
{
    SunEventCalculator::setLocation(GeoCoord(1, 33, 52, 4), GeoCoord(0, 151, 12, 26),
                                    noonOf(2024, 1, 1));
    for (int month = 0; month < 12; ++month)
        for (int day = 0; day < 31; ++day)
            for (int32_t time : all(SunEventCalculator::compute(month, day))) {
                ASSERT_NE(time, SunEventCalculator::NoEvent) << month << "/" << day;
                EXPECT_EQ(time % 60, 0) << month << "/" << day;
            }
}

// The cache compares the whole date: the same day of another year is computed afresh.
TEST_F(SunEvents, CacheKeyIncludesTheYear)
{
    SunEventCalculator::setLocation(GeoCoord(0, 51, 30, 26), GeoCoord(1, 0, 7, 39),
                                    noonOf(2024, 6, 21));
    EXPECT_EQ(SunEventCalculator::sunrise(noonOf(2024, 6, 21)).year, 24);
    const DateTime later = SunEventCalculator::sunrise(noonOf(2031, 6, 21));
    EXPECT_EQ(later.year, 31);
    EXPECT_EQ(later.day, 20);
    EXPECT_EQ(later.hour, 3);
    EXPECT_EQ(later.minute, 43);
}

// Events are placed on the UTC day that contains the instant of the requested date.
TEST_F(SunEvents, PlacedOnTheUtcDayOfTheInstant)
{
    setZone("XYZ-10"); // ten hours ahead of UTC
    SunEventCalculator::setLocation(GeoCoord(0, 0, 0, 0), GeoCoord(0, 0, 0, 0),
                                    noonOf(2024, 3, 21));
    // 05:00 local on 21 March is 19:00 UTC on 20 March.
    const DateTime early(0, 0, 5, 7, 20, 2, 24);
    SunEventCalculator::refresh(early);
    const DateTime rise = SunEventCalculator::sunrise(early);
    EXPECT_EQ(rise.day, 19);
    EXPECT_EQ(rise.hour, 16); // 06:05 UTC of 20 March, in local time
    EXPECT_EQ(rise.minute, 5);
}

TEST_F(SunEvents, TableArcCosine)
{
    EXPECT_EQ(SunEventCalculator::tableAcos(65536), 0);
    EXPECT_EQ(SunEventCalculator::tableAcos(-65536), 11796479);
    EXPECT_EQ(SunEventCalculator::tableAcos(0), 5898239);
    for (int32_t x = -65536; x <= 65536; x += 977) {
        const double exact = std::acos(x / 65536.0) * 180 / M_PI * 65536;
        EXPECT_NEAR(SunEventCalculator::tableAcos(x), exact, 0.05 * 65536) << x;
    }
    for (int i = 0; i < 1023; ++i) {
        const double exact = std::acos(-1 + 2.0 * i / 1022) * 180 / M_PI * 65536;
        EXPECT_LE(std::abs(kSunAcosTable[i] - exact), 2.0) << i;
    }
}

TEST_F(SunEvents, DayTable)
{
    struct Row
    {
        int month, day;
        SunDayRecord record;
    };
    const Row rows[] = {{0, 0, {-190327, 60300, -27897}},
                        {2, 20, {-514987, 65535, -75}},
                        {5, 20, {-87047, 60122, 28430}},
                        {8, 22, {500825, 65535, 284}},
                        {11, 20, {142247, 60136, -28386}}};
    for (const Row& row : rows) {
        const SunDayRecord& r = kSunDayTable[row.month * 31 + row.day];
        EXPECT_EQ(r.equationOfTime, row.record.equationOfTime) << row.month << "/" << row.day;
        EXPECT_EQ(r.cosDeclination, row.record.cosDeclination) << row.month << "/" << row.day;
        EXPECT_EQ(r.tanDeclination, row.record.tanDeclination) << row.month << "/" << row.day;
    }
    // Positions that are not dates continue into the next month.
    auto same = [](int m1, int d1, int m2, int d2) {
        const SunDayRecord& a = kSunDayTable[m1 * 31 + d1];
        const SunDayRecord& b = kSunDayTable[m2 * 31 + d2];
        return a.equationOfTime == b.equationOfTime && a.tanDeclination == b.tanDeclination;
    };
    EXPECT_TRUE(same(1, 28, 2, 0)); // 29 February holds 1 March
    EXPECT_TRUE(same(1, 30, 2, 2));
    EXPECT_TRUE(same(3, 30, 4, 0)); // 31 April holds 1 May
    EXPECT_TRUE(same(10, 30, 11, 0));
}

// The playback thread, triggers and the user interface ask at once while the location changes.
TEST_F(SunEvents, ConcurrentCallersSeeConsistentAnswers)
{
    const DateTime date = noonOf(2024, 6, 21);
    const GeoCoord equatorLat(0, 0, 0, 0), equatorLon(0, 0, 0, 0);
    const GeoCoord londonLat(0, 51, 30, 26), londonLon(1, 0, 7, 39);
    SunEventCalculator::setLocation(londonLat, londonLon, date);
    const DateTime londonRise = SunEventCalculator::sunrise(date);
    SunEventCalculator::setLocation(equatorLat, equatorLon, date);
    const DateTime equatorRise = SunEventCalculator::sunrise(date);
    ASSERT_NE(londonRise, equatorRise);
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                const DateTime rise = SunEventCalculator::sunrise(date);
                if (rise != equatorRise && rise != londonRise)
                    ++bad;
                SunEventCalculator::sunrise(noonOf(2025, 6, 21));
            }
        });
    for (int i = 0; i < 100; ++i) {
        if (i % 2)
            SunEventCalculator::setLocation(equatorLat, equatorLon, date);
        else
            SunEventCalculator::setLocation(londonLat, londonLon, date);
    }
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(SunEvents, UtcOffset)
{
    EXPECT_EQ(SunEventCalculator::utcOffsetAt(1700000000), 0);
    setZone("XYZ-10");
    EXPECT_EQ(SunEventCalculator::utcOffsetAt(1700000000), 36000);
}

} // namespace
