// The lunar module against PyEphem 4.1.4: every phase of 2024-2026 within 5 minutes of
// ephem.next_new_moon and its three siblings, and 30 days of moonrise and moonset at Berlin
// within 3 minutes of Observer.next_rising / next_setting (the moon's centre at -1 degree,
// pressure 0). The ctest entry runs in New York's zone, which must not matter.
#include "scheduling_peer_csv.h"

#include "scheduling/lunar/lunar.h"

#include "zelkor_core/geo_coord.h"

#include <map>

namespace moon_peer {

std::int64_t utcSeconds(const QString& text)
{
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    value.setTimeSpec(Qt::UTC);
    return value.toSecsSinceEpoch();
}

} // namespace moon_peer

TEST(MoonPeerTest, PhasesAgreeWithinFiveMinutes)
{
    SCHEDULING_PEER_ROWS(rows, "moon.csv");
    const std::map<QString, int> kinds = {{"new", 0}, {"first", 1}, {"full", 2}, {"third", 3}};
    int compared = 0;
    for (const QStringList& row : rows) {
        if (row.value(0) != QLatin1String("phase"))
            continue;
        const std::int64_t from = moon_peer::utcSeconds(row.value(2));
        const std::int64_t expected = moon_peer::utcSeconds(row.value(3));
        const Lunar::PhaseSet set = Lunar::phasesAfterSeconds(from);
        const std::int64_t found = set.phases[kinds.at(row.value(1))].toTimeT();
        EXPECT_NEAR(double(found), double(expected), 300.0) << row.join(',').toStdString();
        // The query of the module gives the same from a local time.
        EXPECT_EQ(Lunar::getNextEventAfter(static_cast<LunarEvent>(kinds.at(row.value(1))),
                                           DateTime::fromTimeT(from))
                      .toTimeT(),
                  found);
        ++compared;
    }
    EXPECT_GT(compared, 800);
}

TEST(MoonPeerTest, RiseAndSetAtBerlinAgreeWithinThreeMinutes)
{
    SCHEDULING_PEER_ROWS(rows, "moon.csv");
    const double latitude = Lunar::siteDegrees({GeoCoord::North, 52, 31, 0}, GeoCoord::North);
    const double longitude = Lunar::siteDegrees({GeoCoord::North, 13, 24, 0}, GeoCoord::South);
    int compared = 0;
    for (const QStringList& row : rows) {
        if (row.value(0) != QLatin1String("riseset"))
            continue;
        const std::int64_t from = moon_peer::utcSeconds(row.value(1));
        const Lunar::RiseSet events = Lunar::riseAndSetAfter(
            Astro::dynamicalFromMilliseconds(from * 1000), latitude, longitude);
        EXPECT_NEAR(double(events.at(LunarEvent::Moonrise).toTimeT()),
                    double(moon_peer::utcSeconds(row.value(2))), 180.0)
            << row.join(',').toStdString();
        EXPECT_NEAR(double(events.at(LunarEvent::Moonset).toTimeT()),
                    double(moon_peer::utcSeconds(row.value(3))), 180.0)
            << row.join(',').toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 60);
}
