// The lunar module: phase dates, the rise and set scan, the stores and their queries, the
// background recalculation and its callback registry.
#include "scheduling/lunar/callback_registry.h"
#include "scheduling/lunar/lunar.h"

#include "zelkor_core/geo_coord.h"
#include "zelkor_core/logging.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lunar_tests {

using namespace std::chrono;

constexpr std::int64_t march2025 = 1741608000; // 2025-03-10 12:00:00 UTC

// "yyyy-mm-dd hh:mm" in UTC.
std::string utcMinute(std::int64_t seconds)
{
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    gmtime_r(&value, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &fields);
    return text;
}

class LunarModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Lunar::clear();
        Lunar::setClock([] { return system_clock::from_time_t(march2025); });
    }
    void TearDown() override
    {
        Lunar::setClock({});
        Lunar::clear();
    }

    const GeoCoord berlinLatitude{GeoCoord::North, 52, 31, 0};
    const GeoCoord berlinLongitude{GeoCoord::North, 13, 24, 0}; // east
};

std::vector<std::string> logLines;
std::mutex logMutex;

void recordLine(unsigned int, long, const char* text, void*)
{
    std::lock_guard<std::mutex> guard(logMutex);
    logLines.emplace_back(text);
}

constexpr double horizon = -1.0;
constexpr std::int64_t minuteMs = 60 * 1000;

// The rise and set scan with every minute evaluated in turn. Altitudes are kept by minute from
// `originMs`, so that scans from many starts on that grid share them.
class PlainScan
{
public:
    PlainScan(double latitude, double longitudeWest, std::int64_t originMs)
        : m_latitude(latitude), m_longitudeWest(longitudeWest), m_origin(originMs)
    {
    }

    Astro::DynamicalTime timeOf(std::int64_t minute) const
    {
        return Astro::dynamicalFromMilliseconds(m_origin + minute * minuteMs);
    }

    double altitude(std::int64_t minute)
    {
        const auto index = static_cast<std::size_t>(minute);
        if (index >= m_values.size())
            m_values.resize(index + 30 * 1440, unknown);
        // NaN marks a minute not evaluated yet (an altitude is never NaN; if one were, it would
        // only be evaluated again).
        if (std::isnan(m_values[index]))
            m_values[index] = Lunar::moonAltitude(timeOf(minute), m_latitude, m_longitudeWest);
        return m_values[index];
    }

    // The first minute after `minute` at which the test fails; -1 when none comes in time.
    std::int64_t firstFailing(std::int64_t minute, bool below)
    {
        for (std::int64_t k = 1; k <= Lunar::longestScanMinutes; ++k) {
            const double a = altitude(minute + k);
            if (!(below ? a <= horizon : a >= horizon))
                return minute + k;
        }
        return -1;
    }

    Lunar::RiseSet riseAndSetAfter(std::int64_t minute)
    {
        Lunar::RiseSet result{{LunarEvent::Moonrise, DateTime()},
                              {LunarEvent::Moonset, DateTime()}};
        const bool down = altitude(minute) < horizon;
        const std::int64_t first = firstFailing(minute, down);
        if (first < 0)
            return result;
        result[down ? LunarEvent::Moonrise : LunarEvent::Moonset] = dateTimeOf(first);
        const std::int64_t second = firstFailing(first, !down);
        if (second >= 0)
            result[down ? LunarEvent::Moonset : LunarEvent::Moonrise] = dateTimeOf(second);
        return result;
    }

    // The grid minute of a scan's answer.
    std::int64_t minuteOf(const DateTime& value) const
    {
        return (value.toMilliseconds() - m_origin) / minuteMs;
    }

private:
    DateTime dateTimeOf(std::int64_t minute) const
    {
        return DateTime::fromMilliseconds(m_origin + minute * minuteMs);
    }

    double m_latitude;
    double m_longitudeWest;
    static constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

    std::int64_t m_origin;
    std::vector<double> m_values;
};

} // namespace lunar_tests

using namespace lunar_tests;

TEST(LunarPhaseTest, TheLunationOfJanuary2000BeganInDecember1999)
{
    const char* expected[4] = {"1999-12-07 22:33", "1999-12-16 00:51", "1999-12-22 17:33",
                               "1999-12-29 14:06"};
    for (int i = 0; i < 4; ++i) {
        const double jd = Lunar::phaseJulianDay(2000, 0, i / 4.0);
        // To the nearest minute.
        EXPECT_EQ(utcMinute(Astro::julianDayToUnixSeconds(jd) + 30), expected[i]) << i;
    }
    // After 1 January 2000 every phase comes from the next lunation.
    const Lunar::PhaseSet after = Lunar::phasesAfterSeconds(946728000);
    EXPECT_EQ(after.next, 0);
    for (const DateTime& phase : after.phases) {
        ASSERT_TRUE(phase.isValid());
        EXPECT_GT(phase.toTimeT(), 946728000);
        EXPECT_LT(phase.toTimeT(), 946728000 + 30 * 86400);
    }
}

TEST(LunarPhaseTest, EveryLunationIsVisitedEvenWhenTheMonthsSkipOne)
{
    // Each phase of each lunation from 2000 to 2040 follows the previous one by a month.
    std::int64_t t = 946728000;
    std::int64_t previousFull = 0;
    for (int step = 0; step < 500; ++step) {
        const Lunar::PhaseSet set = Lunar::phasesAfterSeconds(t);
        const std::int64_t full = set.phases[2].toTimeT();
        ASSERT_NE(full, -1);
        if (previousFull != 0) {
            EXPECT_GT(full - previousFull, 29 * 86400) << utcMinute(full);
            EXPECT_LT(full - previousFull, 30 * 86400) << utcMinute(full);
        }
        previousFull = full;
        t = full;
    }
}

TEST(LunarPhaseTest, ClearedAndOutOfRangeTimesGiveClearedPhases)
{
    const Lunar::PhaseSet none = Lunar::phasesAfter(DateTime());
    EXPECT_EQ(none.next, 4);
    for (const DateTime& phase : none.phases)
        EXPECT_FALSE(phase.isValid());
    // Past the end of the representable years.
    const Lunar::PhaseSet late = Lunar::phasesAfterSeconds(DateTime::maxTimeT());
    for (const DateTime& phase : late.phases)
        EXPECT_FALSE(phase.isValid());
}

TEST(LunarSiteTest, DegreesAndHemispheres)
{
    EXPECT_DOUBLE_EQ(Lunar::siteDegrees({GeoCoord::North, 52, 30, 59}, GeoCoord::North), 52.5);
    EXPECT_DOUBLE_EQ(Lunar::siteDegrees({GeoCoord::South, 33, 15, 0}, GeoCoord::North), -33.25);
    EXPECT_DOUBLE_EQ(Lunar::siteDegrees({GeoCoord::South, 74, 0, 0}, GeoCoord::South), 74.0);
    EXPECT_DOUBLE_EQ(Lunar::siteDegrees({GeoCoord::North, 13, 24, 0}, GeoCoord::South), -13.4);
    EXPECT_DOUBLE_EQ(Lunar::siteDegrees(GeoCoord(), GeoCoord::North), 0.0);
}

TEST(LunarRiseSetTest, TheEventAfterTheStartComesFirstEitherWay)
{
    const double latitude = 52.5, longitudeWest = -13.4;
    int up = 0, down = 0;
    for (int hour = 0; hour < 48; hour += 3) {
        const auto start = Astro::dynamicalFromMilliseconds((march2025 + hour * 3600) * 1000);
        const bool isUp = Lunar::moonAltitude(start, latitude, longitudeWest) >= -1;
        const Lunar::RiseSet events = Lunar::riseAndSetAfter(start, latitude, longitudeWest);
        const DateTime rise = events.at(LunarEvent::Moonrise);
        const DateTime set = events.at(LunarEvent::Moonset);
        ASSERT_TRUE(rise.isValid() && set.isValid());
        const std::int64_t startSeconds = march2025 + hour * 3600;
        EXPECT_GT(rise.toTimeT(), startSeconds);
        EXPECT_GT(set.toTimeT(), startSeconds);
        EXPECT_EQ(isUp, set < rise) << hour;
        (isUp ? up : down)++;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

TEST(LunarRiseSetTest, PolarSitesEndTheirScans)
{
    for (double latitude : {89.9, -89.9, 90.0}) {
        const auto start = Astro::dynamicalFromMilliseconds(march2025 * 1000);
        const Lunar::RiseSet events = Lunar::riseAndSetAfter(start, latitude, 0.0);
        EXPECT_EQ(events.size(), 2u);
    }
}

// The scan skips minutes at which the altitude cannot have reached the horizon; it must find
// the very minutes of the plain scan. Sites from the equator to where the Moon stays up or down
// for days and grazes the horizon, starts every 3 days 7 h 17 min through 2024 and 2025 (around
// the major lunar standstill), and starts at and just before a crossing minute.
class LunarScanTest : public ::testing::TestWithParam<double>
{
};

TEST_P(LunarScanTest, SkippingFindsTheMinutesOfThePlainScan)
{
    const double latitude = GetParam();
    const std::int64_t origin = 1704067200LL * 1000; // 2024-01-01 00:00
    const std::int64_t twoYears = 731 * 1440;
    const std::int64_t stride = 3 * 1440 + 7 * 60 + 17;
    // Longitudes west: Greenwich, Berlin, India, Hawaii, the Philippines.
    const double longitudes[] = {0.0, -13.4, -77.2, 155.5, -121.0};
    const int pick = static_cast<int>(std::fabs(latitude)) % 3 + (latitude < 0 ? 2 : 0);
    std::vector<PlainScan> sites;
    for (int i = 0; i < 2; ++i)
        sites.emplace_back(latitude, longitudes[(pick + i) % 5], origin);
    const double longitudeWest[] = {longitudes[pick % 5], longitudes[(pick + 1) % 5]};
    int events = 0;
    for (std::int64_t k = 0; k * stride < twoYears; ++k) {
        const int which = static_cast<int>(k % 2);
        PlainScan& plain = sites[which];
        std::vector<std::int64_t> starts{k * stride};
        if (k % 8 == 0) {
            const Lunar::RiseSet first = plain.riseAndSetAfter(k * stride);
            const DateTime& next = first.at(LunarEvent::Moonrise) < first.at(LunarEvent::Moonset)
                                       ? first.at(LunarEvent::Moonrise)
                                       : first.at(LunarEvent::Moonset);
            if (next.isValid()) {
                starts.push_back(plain.minuteOf(next));
                starts.push_back(plain.minuteOf(next) - 1);
            }
        }
        for (const std::int64_t start : starts) {
            const Lunar::RiseSet expected = plain.riseAndSetAfter(start);
            const Lunar::RiseSet found =
                Lunar::riseAndSetAfter(plain.timeOf(start), latitude, longitudeWest[which]);
            ASSERT_EQ(found, expected) << latitude << " " << longitudeWest[which] << " "
                                       << utcMinute(origin / 1000 + start * 60);
            events += found.at(LunarEvent::Moonrise).isValid();
            events += found.at(LunarEvent::Moonset).isValid();
        }
    }
    EXPECT_GT(events, 400);
}

INSTANTIATE_TEST_SUITE_P(Latitudes, LunarScanTest,
                         ::testing::Values(0.0, 30.0, -30.0, 51.5, -51.5, 60.0, -60.0, 65.0, -65.0,
                                           69.0, -69.0, 72.0, -72.0, 78.0, -78.0, 85.0, -85.0));

TEST(LunarRiseSetTest, ScanStopsExactlyWhereThePlainLoopStops)
{
    // Altitudes that touch the horizon exactly (which passes either test), stay on it, or cross
    // it by a hair, moving by at most the given bound a minute (the last two touch it at every
    // 160th minute, the scan's last one among them).
    const auto start = Astro::dynamicalFromMilliseconds(march2025 * 1000);
    const auto minuteOf = [start](Astro::DynamicalTime t) {
        return (Astro::millisecondsOf(t) - Astro::millisecondsOf(start)) / minuteMs;
    };
    struct Case
    {
        const char* name;
        bool below;
        std::function<double(std::int64_t)> altitude;
        int mostEvaluations = Lunar::longestScanMinutes;
    };
    const Case cases[] = {
        {"touches from below", true,
         [](std::int64_t m) { return horizon - 0.125 * std::abs(m % 160 - 80); }},
        {"touches from above", false,
         [](std::int64_t m) { return horizon + 0.125 * std::abs(m % 160 - 80); }},
        {"on the horizon", true, [](std::int64_t) { return horizon; }},
        {"on the horizon", false, [](std::int64_t) { return horizon; }},
        {"far below", true, [](std::int64_t) { return -60.0; }, 200},
        {"a hair above at the fifth touch", true,
         [](std::int64_t m) {
             return m == 4 * 160 + 80 ? horizon + 1e-12 : horizon - 0.125 * std::abs(m % 160 - 80);
         }},
        {"a hair below at the last minute", false,
         [](std::int64_t m) {
             return m == Lunar::longestScanMinutes
                        ? horizon - 1e-12
                        : horizon + 0.125 * std::abs((m + 80) % 160 - 80);
         }},
        {"a hair below one minute too late", false,
         [](std::int64_t m) {
             return m == Lunar::longestScanMinutes + 1
                        ? horizon - 1e-12
                        : horizon + 0.125 * std::abs((m + 80) % 160 - 80);
         }},
    };
    for (const Case& c : cases) {
        std::int64_t expected = -1;
        for (std::int64_t m = 1; m <= Lunar::longestScanMinutes && expected < 0; ++m) {
            const double a = c.altitude(m);
            if (!(c.below ? a <= horizon : a >= horizon))
                expected = m;
        }
        Astro::DynamicalTime t = start;
        double current = c.altitude(0);
        int evaluations = 0;
        const bool found = Lunar::scanWhile(
            t, current,
            [&](Astro::DynamicalTime at) {
                ++evaluations;
                return c.altitude(minuteOf(at));
            },
            c.below, 0.13);
        EXPECT_EQ(found, expected >= 0) << c.name;
        EXPECT_LE(evaluations, c.mostEvaluations) << c.name;
        if (found) {
            EXPECT_EQ(minuteOf(t), expected) << c.name;
            EXPECT_EQ(current, c.altitude(expected)) << c.name;
        }
    }
}

TEST_F(LunarModuleTest, BeforeAnyRecalculationTheStoresAnswerCleared)
{
    for (int e = 0; e < 8; ++e) {
        const auto pair = Lunar::getNextEvent(static_cast<LunarEvent>(e));
        EXPECT_FALSE(pair.first.isValid()) << e;
        EXPECT_FALSE(pair.second.isValid()) << e;
    }
    EXPECT_FALSE(Lunar::update(DateTime::fromTimeT(march2025)));
    // Queries compute directly.
    const DateTime x = DateTime::fromTimeT(march2025);
    EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::FullMoon, x),
              Lunar::phasesAfterSeconds(march2025).phases[2]);
    EXPECT_TRUE(Lunar::getNextEventAfter(LunarEvent::Moonrise, x).isValid());
    EXPECT_FALSE(Lunar::getNextEventAfter(static_cast<LunarEvent>(6), x).isValid());
    EXPECT_FALSE(Lunar::getNextEventAfter(LunarEvent::FullMoon, DateTime()).isValid());
}

TEST_F(LunarModuleTest, RecalculationFillsTheWindowsAndQueriesUseThem)
{
    {
        std::lock_guard<std::mutex> guard(logMutex);
        logLines.clear();
    }
    addLogSink(&recordLine, nullptr);
    Lunar::recalculate(berlinLatitude, berlinLongitude);
    Lunar::printNextEvents();
    removeLogSink(&recordLine, nullptr);

    const auto full = Lunar::getNextEvent(LunarEvent::FullMoon);
    ASSERT_TRUE(full.first.isValid() && full.second.isValid());
    EXPECT_GT(full.second.toTimeT(), march2025);
    EXPECT_LT(full.first, full.second);
    const auto rise = Lunar::getNextEvent(LunarEvent::Moonrise);
    ASSERT_TRUE(rise.first.isValid() && rise.second.isValid());
    EXPECT_GT(rise.second.toTimeT(), march2025);

    // Between set 0 and set 1: set 1. A year away: computed.
    DateTime between = full.first;
    between.addMinutes(60);
    EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::FullMoon, between), full.second);
    const std::int64_t yearAway = march2025 + 365 * 86400;
    EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::FullMoon, DateTime::fromTimeT(yearAway)),
              Lunar::phasesAfterSeconds(yearAway).phases[2]);
    // Long before the windows: computed too, not set 0.
    const std::int64_t yearBefore = march2025 - 365 * 86400;
    EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::FullMoon, DateTime::fromTimeT(yearBefore)),
              Lunar::phasesAfterSeconds(yearBefore).phases[2]);
    // Rise and set answers are for the site, strictly after the time.
    const DateTime x = DateTime::fromTimeT(march2025 + 3600);
    const DateTime nextRise = Lunar::getNextEventAfter(LunarEvent::Moonrise, x);
    EXPECT_GT(nextRise, x);
    EXPECT_EQ(nextRise,
              Lunar::calculateEventTimes(Astro::dynamicalFromMilliseconds(x.toMilliseconds()))
                  .at(LunarEvent::Moonrise));

    EXPECT_FALSE(Lunar::update(DateTime::fromTimeT(march2025)));
    EXPECT_TRUE(Lunar::update(DateTime::fromTimeT(march2025 + 40 * 86400)));

    // Wherever x falls in or around the windows, the answer is the computed one.
    for (std::int64_t t = march2025 - 35 * 86400; t < march2025 + 65 * 86400; t += 86400 / 3) {
        for (int phase = 0; phase < 4; ++phase) {
            ASSERT_EQ(
                Lunar::getNextEventAfter(static_cast<LunarEvent>(phase), DateTime::fromTimeT(t)),
                Lunar::phasesAfterSeconds(t).phases[phase])
                << phase << " " << utcMinute(t);
        }
    }
    for (std::int64_t t = march2025 - 26 * 3600; t < march2025 + 50 * 3600; t += 5 * 3600) {
        const DateTime at = DateTime::fromTimeT(t);
        const Lunar::RiseSet direct =
            Lunar::calculateEventTimes(Astro::dynamicalFromMilliseconds(t * 1000));
        EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::Moonrise, at),
                  direct.at(LunarEvent::Moonrise))
            << utcMinute(t);
        EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::Moonset, at), direct.at(LunarEvent::Moonset))
            << utcMinute(t);
    }

    std::lock_guard<std::mutex> guard(logMutex);
    int moonLines = 0;
    bool altitude = false;
    for (const std::string& line : logLines) {
        if (line.rfind("Current moon altitude: ", 0) == 0 &&
            line.find(" degrees") != std::string::npos)
            altitude = true;
        if (line.rfind("Next full moon: " + full.second.dateString() + " " +
                           full.second.timeString(true),
                       0) == 0)
            ++moonLines;
    }
    EXPECT_TRUE(altitude);
    EXPECT_EQ(moonLines, 1);
}

TEST_F(LunarModuleTest, AShortMonthAfterTheCurrentWindowIsNotSkipped)
{
    // Recalculated just before each full moon of 2025: the month after it is often shorter
    // than the synodic month that places the next window, which then starts after its event.
    std::int64_t full = Lunar::phasesAfterSeconds(1735689600).phases[2].toTimeT();
    for (int month = 0; month < 12; ++month) {
        const std::int64_t before = full - 1800;
        Lunar::setClock([before] { return system_clock::from_time_t(before); });
        Lunar::recalcPhases();
        const std::int64_t x = full + 86400;
        EXPECT_EQ(Lunar::getNextEventAfter(LunarEvent::FullMoon, DateTime::fromTimeT(x)),
                  Lunar::phasesAfterSeconds(x).phases[2])
            << utcMinute(full);
        full = Lunar::phasesAfterSeconds(full).phases[2].toTimeT();
    }
}

TEST_F(LunarModuleTest, BackgroundCallbacksRunOnceInIdOrderAndMayRecalculateAgain)
{
    struct Record
    {
        std::mutex lock;
        std::condition_variable done;
        std::vector<int> calls;
    } record;
    auto callback = [&record](void* argument) {
        std::lock_guard<std::mutex> guard(record.lock);
        record.calls.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(argument)));
        record.done.notify_all();
    };
    Lunar::forceRecalc(callback, reinterpret_cast<void*>(1));
    Lunar::forceRecalc(callback, reinterpret_cast<void*>(2));
    Lunar::forceRecalc(
        [&record, callback](void* argument) {
            callback(argument);
            // Asking again from a callback must not deadlock.
            Lunar::forceRecalc(callback, reinterpret_cast<void*>(4));
        },
        reinterpret_cast<void*>(3));
    std::unique_lock<std::mutex> lock(record.lock);
    ASSERT_TRUE(record.done.wait_for(lock, seconds(60), [&] { return record.calls.size() >= 4; }));
    lock.unlock();
    std::this_thread::sleep_for(milliseconds(200));
    lock.lock();
    EXPECT_EQ(record.calls, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Lunar::getNextEvent(LunarEvent::NewMoon).second.isValid());
}

TEST(LunarCallbackRegistryTest, LowestFreeIdsGrowingBy32UpToTheLimit)
{
    Lunar::CallbackRegistry registry;
    EXPECT_EQ(registry.capacity(), 32u);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(registry.add([](void*) {}, nullptr), i);
    EXPECT_EQ(registry.capacity(), 64u);
    registry.remove(5);
    registry.remove(7);
    registry.remove(99);
    EXPECT_EQ(registry.add([](void*) {}, nullptr), 5);
    EXPECT_EQ(registry.add([](void*) {}, nullptr), 7);
    int calls = 0;
    registry.add([&calls](void*) { ++calls; }, nullptr); // id 33
    const auto taken = registry.take({33, 2, 1000});
    ASSERT_EQ(taken.size(), 2u);
    taken[1].callback(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(registry.contains(33));

    Lunar::CallbackRegistry full;
    for (int i = 0; i < 65535; ++i)
        ASSERT_EQ(full.add(nullptr, nullptr), i);
    EXPECT_EQ(full.add(nullptr, nullptr), Lunar::CallbackRegistry::noId);
    EXPECT_EQ(full.capacity(), 65535u);
    full.remove(100);
    EXPECT_EQ(full.add(nullptr, nullptr), 100);
}

TEST(LunarCallbackRegistryTest, FreedIdsAreTakenAgainLowestFirst)
{
    Lunar::CallbackRegistry registry(40);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(registry.add(nullptr, nullptr), i);
    EXPECT_EQ(registry.capacity(), 40u);
    EXPECT_EQ(registry.add(nullptr, nullptr), Lunar::CallbackRegistry::noId);
    registry.remove(30);
    registry.remove(3);
    EXPECT_EQ(registry.take({20, 3, 10}).size(), 2u);
    for (const int id : {3, 10, 20, 30})
        EXPECT_EQ(registry.add(nullptr, nullptr), id);
    EXPECT_EQ(registry.add(nullptr, nullptr), Lunar::CallbackRegistry::noId);
    registry.remove(0);
    registry.remove(39);
    EXPECT_EQ(registry.add(nullptr, nullptr), 0);
    EXPECT_EQ(registry.add(nullptr, nullptr), 39);
    EXPECT_EQ(registry.size(), 40u);
}
