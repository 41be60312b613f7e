// The built-in city list against Debian's tzdata (through python3's zoneinfo): every zone of
// zone.tab is a city of resources/geo at its coordinates, and each, with its standard offset and
// rule set as the city model gives them, reproduces zoneinfo's UTC offset for each hour of 2025
// and of the year the generator makes its notes for, through TimeZoneRule. A city with a note
// (its rules hold one year's dates, or its local times differ from the zone's) is checked over
// the note's year, within the note's difference, and says so in its tool tip.
#include "scheduling_peer_csv.h"

#include "support/test_data_dir.h"

#include "scheduling/city_model.h"
#include "scheduling/time_zone_model.h"
#include "scheduling/time_zone_rule.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdlib>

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
    // Per year: the offset at its first hour, and hour of the year -> offset from then on.
    std::map<int, std::pair<int, std::map<int, int>>> years;
};

struct CityNote
{
    int year = 0;
    int minutes = 0;
    int days = 0;
};

// "City, Country" -> the note of the city, from the notes file beside the list.
std::map<QString, CityNote> builtInCityNotes()
{
    std::map<QString, CityNote> notes;
    QFile file(builtInGeoFolder() + QStringLiteral("/citynotes.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return notes;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5)
            notes[fields[0] + QStringLiteral(", ") + fields[1]] = {
                fields[2].toInt(), fields[3].toInt(), fields[4].toInt()};
    }
    return notes;
}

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

TEST(CityPeerTest, EveryZoneIsACityThatReproducesTzdataHourByHour)
{
    SCHEDULING_PEER_ROWS(rows, "cities.csv");
    std::map<CoordinateKey, PeerZone> zones;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 12) << row.join(',').toStdString();
        PeerZone& zone = zones[{coordBytes(row, 2), coordBytes(row, 6)}];
        zone.name = row[1];
        auto& year = zone.years[row[0].toInt()];
        year.first = row[10].toInt();
        for (const QString& change : row[11].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            year.second[change.section(QLatin1Char(':'), 0, 0).toInt()] =
                change.section(QLatin1Char(':'), 1).toInt();
    }

    const CityModel cities(builtInGeoFolder());
    const TimeZoneModel timeZones(builtInGeoFolder());
    const std::map<QString, CityNote> notes = builtInCityNotes();
    ASSERT_GT(cities.rowCount(), 350);
    EXPECT_EQ(std::size_t(cities.rowCount()), zones.size()) << "one city for every zone";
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

        const auto noted = notes.find(text);
        const bool hasNote = noted != notes.end();
        EXPECT_EQ(city.data(Qt::ToolTipRole).isValid(), hasNote) << text.toStdString();
        for (const auto& [year, offsets] : zone.years) {
            if (hasNote && year != noted->second.year)
                continue;
            const int allowed = hasNote ? noted->second.minutes : 0;
            const QDateTime yearStart(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
            const int hours = int(yearStart.secsTo(yearStart.addYears(1)) / 3600);
            int expected = offsets.first;
            int largest = 0;
            int differing = 0;
            for (int hour = 0; hour < hours; ++hour) {
                const auto change = offsets.second.find(hour);
                if (change != offsets.second.end())
                    expected = change->second;
                const QDateTime utc = yearStart.addSecs(std::int64_t(hour) * 3600);
                const int difference =
                    std::abs(int(utc.secsTo(rule.utcToSite(utc)) / 60) - expected);
                if (difference > allowed && largest <= allowed)
                    ADD_FAILURE() << zone.name.toStdString() << " (" << text.toStdString()
                                  << ") at " << utc.toString(Qt::ISODate).toStdString() << ": "
                                  << difference << " minutes off zoneinfo";
                largest = std::max(largest, difference);
                differing += difference != 0;
            }
            if (hasNote) {
                EXPECT_EQ(largest, noted->second.minutes) << text.toStdString();
                EXPECT_NEAR(differing / 24.0, noted->second.days, 1.0) << text.toStdString();
            }
        }
    }
}
