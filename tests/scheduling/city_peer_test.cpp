// The built-in city list against Debian's tzdata (through python3's zoneinfo): every city of
// resources/geo, with its standard offset and rule set as the city model gives them, reproduces
// zoneinfo's UTC offset for each hour of 2025 through TimeZoneRule, and sits at its zone.tab
// coordinates.
#include "scheduling_peer_csv.h"

#include "support/test_data_dir.h"

#include "scheduling/city_model.h"
#include "scheduling/time_zone_model.h"
#include "scheduling/time_zone_rule.h"

#include <QDir>

#include <map>

namespace {

QString builtInGeoFolder()
{
    return QDir(QString::fromUtf8(zelkorTestDataDir()))
        .filePath(QStringLiteral("../../resources/geo"));
}

struct PeerZone
{
    QString name;
    int firstOffset = 0;
    std::map<int, int> changes; // hour of 2025 -> offset from then on
};

// Zones by their zone.tab coordinates (as the eight GeoCoord bytes).
using CoordinateKey = std::pair<std::uint32_t, std::uint32_t>;

std::uint32_t coordBytes(const QStringList& row, int first)
{
    std::uint32_t bytes = 0;
    for (int i = 0; i < 4; ++i)
        bytes = bytes << 8 | row[first + i].toUInt();
    return bytes;
}

std::uint32_t coordBytes(const GeoCoord& coord)
{
    return std::uint32_t(coord.hemisphere) << 24 | std::uint32_t(coord.degrees) << 16 |
           std::uint32_t(coord.minutes) << 8 | coord.seconds;
}

} // namespace

TEST(CityPeerTest, EveryCityReproducesTzdataForEachHourOf2025)
{
    SCHEDULING_PEER_ROWS(rows, "cities.csv");
    std::map<CoordinateKey, PeerZone> zones;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 11) << row.join(',').toStdString();
        PeerZone zone;
        zone.name = row[0];
        zone.firstOffset = row[9].toInt();
        for (const QString& change : row[10].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            zone.changes[change.section(QLatin1Char(':'), 0, 0).toInt()] =
                change.section(QLatin1Char(':'), 1).toInt();
        zones[{coordBytes(row, 1), coordBytes(row, 5)}] = zone;
    }

    const CityModel cities(builtInGeoFolder());
    const TimeZoneModel timeZones(builtInGeoFolder());
    ASSERT_GT(cities.rowCount(), 350);
    const QDateTime yearStart(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    for (int row = 0; row < cities.rowCount(); ++row) {
        const QModelIndex city = cities.index(row, 0);
        const QString text = city.data().toString();
        const auto found =
            zones.find({coordBytes(city.data(CityModel::LatitudeRole).value<GeoCoord>()),
                        coordBytes(city.data(CityModel::LongitudeRole).value<GeoCoord>())});
        ASSERT_NE(found, zones.end()) << "no zone at the coordinates of " << text.toStdString();
        const PeerZone& zone = found->second;
        const QString cityName = zone.name.section(QLatin1Char('/'), -1).replace('_', ' ');
        EXPECT_TRUE(text.startsWith(cityName + QStringLiteral(", ")))
            << text.toStdString() << " at " << zone.name.toStdString();

        TimeZoneRule rule;
        rule.utcOffset = city.data(CityModel::UtcOffsetRole).toInt();
        const QString ruleName = city.data(CityModel::DstRuleNameRole).toString();
        if (!ruleName.isEmpty()) {
            ASSERT_TRUE(city.data(CityModel::DstRulesRole).isValid()) << ruleName.toStdString();
            const DstRules rules = city.data(CityModel::DstRulesRole).value<DstRules>();
            rule.start = rules.start;
            rule.end = rules.end;
        }
        // The location page finds the city's zone in the time-zone list.
        EXPECT_TRUE(timeZones.indexOf(TimeZoneKey{rule.utcOffset, ruleName}).isValid())
            << text.toStdString();

        int expected = zone.firstOffset;
        int mismatches = 0;
        for (int hour = 0; hour < 8760; ++hour) {
            const auto change = zone.changes.find(hour);
            if (change != zone.changes.end())
                expected = change->second;
            const QDateTime utc = yearStart.addSecs(std::int64_t(hour) * 3600);
            const qint64 offset = utc.secsTo(rule.utcToSite(utc)) / 60;
            if (offset != expected && mismatches++ == 0)
                ADD_FAILURE() << zone.name.toStdString() << " (" << text.toStdString() << ") at "
                              << utc.toString(Qt::ISODate).toStdString() << ": " << offset
                              << " minutes, zoneinfo " << expected;
        }
    }
}
