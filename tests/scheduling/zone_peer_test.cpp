// The site's daylight-saving conversions against Debian's tzdata (through python3's zoneinfo):
// every half hour of 2024 and 2025 in three zones, northern and southern, with transitions on
// universal, wall-clock and standard time.
#include "scheduling_peer_csv.h"

#include "scheduling/time_zone_rule.h"

#include <map>

namespace {

TimeZoneRule peerZoneRule(int offset, DaylightSavingRule start, DaylightSavingRule end)
{
    TimeZoneRule rule;
    rule.utcOffset = offset;
    rule.start = start;
    rule.end = end;
    return rule;
}

// The zones' rules as the built-in rule table writes them: "Mar lastSun 1:00u" / "Oct lastSun
// 1:00u", "Mar Sun>=8 2:00" / "Nov Sun>=1 2:00", "Oct Sun>=1 2:00s" / "Apr Sun>=1 2:00s".
const std::map<QString, TimeZoneRule>& peerZones()
{
    static const std::map<QString, TimeZoneRule> zones = {
        {"Europe/Berlin",
         peerZoneRule(60, DaylightSavingRule(3, 7, 0, 2, 60), DaylightSavingRule(10, 7, 0, 2, 60))},
        {"America/New_York", peerZoneRule(-300, DaylightSavingRule(3, 7, 8, 0, 120),
                                          DaylightSavingRule(11, 7, 1, 0, 120))},
        {"Australia/Sydney", peerZoneRule(600, DaylightSavingRule(10, 7, 1, 1, 120),
                                          DaylightSavingRule(4, 7, 1, 1, 120))},
    };
    return zones;
}

} // namespace

TEST(ZonePeerTest, WallClockOfEveryHalfHourMatchesTzdata)
{
    SCHEDULING_PEER_ROWS(rows, "zones.csv");
    int checked = 0;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 4);
        const TimeZoneRule& rule = peerZones().at(row[1]);
        const QDateTime from = scheduling_peers::minuteValue(row[2]);
        const QDateTime expected = scheduling_peers::minuteValue(row[3]);
        const QDateTime got = row[0] == "u" ? rule.utcToSite(from) : rule.siteToUtc(from);
        ASSERT_EQ(got, expected) << row.join(',').toStdString();
        ++checked;
    }
    // Three zones, both directions.
    EXPECT_EQ(checked, 3 * 2 * (366 + 365) * 48);
}

// Back and forth gives the instant again, except in the repeated hour, whose wall times read
// as the first of the two.
TEST(ZonePeerTest, SiteToUtcUndoesUtcToSiteOutsideTheRepeatedHour)
{
    SCHEDULING_PEER_ROWS(rows, "zones.csv");
    int repeated = 0;
    for (const QStringList& row : rows) {
        if (row[0] != "u")
            continue;
        const TimeZoneRule& rule = peerZones().at(row[1]);
        const QDateTime utc = scheduling_peers::minuteValue(row[2]);
        const QDateTime back = rule.siteToUtc(rule.utcToSite(utc));
        if (back != utc) {
            EXPECT_EQ(back, utc.addSecs(-3600)) << row.join(',').toStdString();
            ++repeated;
        }
    }
    // Two half hours in each zone's two autumns.
    EXPECT_EQ(repeated, 3 * 2 * 2);
}
