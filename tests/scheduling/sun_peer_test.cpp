// The sun events of the site against PyEphem 4.1.4 (pressure 0, the sun's centre at 0:50, 6 and
// 12 degrees below the horizon): every fifth day of 2025 at 0 deg, 30 deg north and south, London
// and 60 deg north. The day's events are computed from the next day's row, so an event may lie
// anywhere between PyEphem's events of its date and of the next day, give or take 3 minutes.
//
// At 60 deg north the sun meets the dusk altitudes at a flat angle: there the table's whole-day
// declination steps, the interpolated arccosine near -1 and the whole minutes put the events up
// to one day's change earlier (dusk lags by the best part of a day; near the nautical polar
// transition that is 7 minutes), so the span there starts with the day before.
#include "scheduling_peer_csv.h"

#include "scheduling/astronomical_event_calculator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace sun_peer {

struct PeerSite
{
    GeoCoord latitude;
    GeoCoord longitude;
    int spanStart; // the first day of the span, relative to the date
};

const std::map<QString, PeerSite>& peerSites()
{
    static const std::map<QString, PeerSite> table = {
        {"equator", {{0, 0, 0, 0}, {0, 0, 0, 0}, 0}},
        {"north30", {{0, 30, 0, 0}, {0, 0, 0, 0}, 0}},
        {"south30", {{1, 30, 0, 0}, {0, 0, 0, 0}, 0}},
        {"london", {{0, 51, 30, 0}, {1, 0, 7, 0}, 0}},
        {"north60", {{0, 60, 0, 0}, {0, 0, 0, 0}, -1}},
    };
    return table;
}

using Getter = QDateTime (AstronomicalEventCalculator::*)(const QDateTime&);

const std::map<QString, Getter>& peerEvents()
{
    static const std::map<QString, Getter> table = {
        {"sunrise", &AstronomicalEventCalculator::sunrise},
        {"sunset", &AstronomicalEventCalculator::sunset},
        {"civilDawn", &AstronomicalEventCalculator::civilDawn},
        {"civilDusk", &AstronomicalEventCalculator::civilDusk},
        {"nauticalDawn", &AstronomicalEventCalculator::nauticalDawn},
        {"nauticalDusk", &AstronomicalEventCalculator::nauticalDusk},
    };
    return table;
}

// (site, date, event) -> seconds from 00:00 UTC of the date; none where PyEphem finds no event.
using PeerTable = std::map<std::tuple<QString, QDate, QString>, std::optional<int>>;

PeerTable peerTable(const std::vector<QStringList>& rows)
{
    PeerTable table;
    for (const QStringList& row : rows) {
        std::optional<int> seconds;
        if (row.value(3) != QLatin1String("none"))
            seconds = row.value(3).toInt();
        table[{row.value(0), QDate::fromString(row.value(1), Qt::ISODate), row.value(2)}] = seconds;
    }
    return table;
}

} // namespace sun_peer

TEST(SunPeerTest, EveryFifthDayOf2025LiesWithinPyEphemsSpan)
{
    using namespace sun_peer;
    SCHEDULING_PEER_ROWS(rows, "sun.csv");
    const PeerTable peer = peerTable(rows);
    constexpr int slack = 180;
    int checked = 0;
    int spans = 0;
    int nulls = 0;
    for (const auto& [siteName, site] : peerSites()) {
        AstronomicalEventCalculator calculator;
        calculator.setSite(site.latitude, site.longitude);
        TimeZoneRule utc;
        utc.utcOffset = 0;
        calculator.setTimeZoneRule(utc);
        for (QDate date(2025, 1, 1); date.year() == 2025; date = date.addDays(5)) {
            const QDateTime midnight(date, QTime(0, 0), Qt::UTC);
            for (const auto& [eventName, getter] : peerEvents()) {
                const std::string trace =
                    (siteName + " " + date.toString(Qt::ISODate) + " " + eventName).toStdString();
                const auto peerAt = [&, &siteName = siteName, &eventName = eventName](int days) {
                    const auto it = peer.find({siteName, date.addDays(days), eventName});
                    EXPECT_NE(it, peer.end()) << trace << " +" << days;
                    return it == peer.end() ? std::nullopt : it->second;
                };
                const QDateTime event =
                    std::invoke(getter, calculator, QDateTime(date, QTime(12, 0), Qt::UTC));
                ++checked;
                // Null exactly where the peer has none, with two days' grace around a change.
                bool peerNullNear = false, peerEventNear = false;
                for (int days = -2; days <= 2; ++days)
                    (peerAt(days) ? peerEventNear : peerNullNear) = true;
                if (event.isNull()) {
                    EXPECT_TRUE(peerNullNear) << trace;
                    ++nulls;
                    continue;
                }
                EXPECT_TRUE(peerEventNear) << trace;
                // The peer's events of the span's days, as seconds from 00:00 of the date.
                std::vector<int> span;
                for (int days = site.spanStart; days <= 1; ++days) {
                    if (const std::optional<int> seconds = peerAt(days))
                        span.push_back(*seconds);
                }
                if (span.size() != std::size_t(2 - site.spanStart))
                    continue;
                const int seconds =
                    int(midnight.secsTo(QDateTime(event.date(), event.time(), Qt::UTC)));
                const auto [low, high] = std::minmax_element(span.begin(), span.end());
                EXPECT_GE(seconds, *low - slack) << trace;
                EXPECT_LE(seconds, *high + slack) << trace;
                ++spans;
            }
        }
    }
    // 73 days at five sites, six events each; 60 deg north has no nautical night in summer.
    EXPECT_EQ(checked, 5 * 73 * 6);
    EXPECT_GT(nulls, 0);
    EXPECT_GT(spans, 5 * 73 * 5);
}
