// The built-in city and time-zone lists read from small files of our own: field conversions,
// the rule syntax, the display texts, lookups and what a damaged file leaves.
#include "scheduling/city_model.h"
#include "scheduling/time_zone_model.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

class LocationListsTest : public ::testing::Test
{
protected:
    void write(const char* name, const QByteArray& content)
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder;
};

namespace {

void expectRule(const DaylightSavingRule& rule, std::tuple<int, int, int, int, int> expected)
{
    EXPECT_EQ(std::make_tuple(int(rule.month), int(rule.weekday), int(rule.day),
                              int(rule.timeBasis), int(rule.minutes)),
              expected);
}

const QByteArray ruleTable = "EU\tMar\tlastSun\t1:00u\tOct\tlastSun\t1:00u\n"
                             "US\tMar\tSun>=8\t2:00\tNov\tSun>=1\t2:00\n"
                             "Australia\tOct\tSun>=1\t2:00s\tApr\tSun>=1\t2:00s\n"
                             "Jordan\tMar\tlastThu\t24:00\tOct\tlastFri\t0:00s\n"
                             "Israel\tMar\tFri>=23\t2:00\tOct\tlastSun\t2:00\n"
                             "EU\tApr\tlastSun\t3:00\tSep\tlastSun\t3:00\n";

} // namespace

TEST_F(LocationListsTest, CityFieldsConvertToCoordinatesMinutesAndRules)
{
    write("citylist.txt", "Sydney\tAustralia\t-33.86785\t151.20732\t10\tAustralia\n"
                          "Kathmandu\tNepal\t27.70169\t85.3206\t5.75\t\n"
                          "St. John's\tCanada\t47.56494\t-52.70931\t-3.5\tUS\n"
                          "Nowhere\tLand\t1.5\t2.5\t0\tMars\n");
    write("dstrules.txt", ruleTable);
    const CityModel model(folder.path());
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 1);

    const QModelIndex sydney = model.index(0, 0);
    EXPECT_EQ(sydney.data().toString(), QStringLiteral("Sydney, Australia"));
    // Truncated, never rounded: 33.86785° is 33° 52′ 4.26″.
    EXPECT_EQ(sydney.data(CityModel::LatitudeRole).value<GeoCoord>(), GeoCoord(1, 33, 52, 4));
    EXPECT_EQ(sydney.data(CityModel::LongitudeRole).value<GeoCoord>(), GeoCoord(0, 151, 12, 26));
    EXPECT_EQ(sydney.data(CityModel::UtcOffsetRole).toInt(), 600);
    EXPECT_EQ(sydney.data(CityModel::DstRuleNameRole).toString(), QStringLiteral("Australia"));
    EXPECT_EQ(sydney.data(CityModel::DstRulesRole).value<DstRules>(),
              model.dstRules(QStringLiteral("Australia")));

    EXPECT_EQ(model.index(1, 0).data(CityModel::UtcOffsetRole).toInt(), 345);
    EXPECT_EQ(model.index(2, 0).data(CityModel::UtcOffsetRole).toInt(), -210);
    // No rule, or a rule the table lacks: a valid row whose rules role is invalid.
    EXPECT_TRUE(model.index(1, 0).data(CityModel::DstRuleNameRole).toString().isEmpty());
    EXPECT_FALSE(model.index(1, 0).data(CityModel::DstRulesRole).isValid());
    EXPECT_FALSE(model.index(3, 0).data(CityModel::DstRulesRole).isValid());
    // Other roles and rows give nothing.
    EXPECT_FALSE(model.index(0, 0).data(Qt::UserRole + 6).isValid());
    EXPECT_FALSE(model.data(model.index(4, 0)).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
}

TEST_F(LocationListsTest, RuleLinesFollowTheRuleSyntax)
{
    write("dstrules.txt", ruleTable + "Odd\tmar\t8\t2\tDec\tlastXyz\t7:30x\n");
    const CityModel model(folder.path());
    const struct
    {
        const char* name;
        std::tuple<int, int, int, int, int> start;
        std::tuple<int, int, int, int, int> end;
    } cases[] = {
        {"EU", {3, 0, 0, 2, 60}, {10, 0, 0, 2, 60}},
        {"US", {3, 0, 8, 0, 120}, {11, 0, 1, 0, 120}},
        {"Australia", {10, 0, 1, 1, 120}, {4, 0, 1, 1, 120}},
        {"Jordan", {3, 4, 0, 0, 1440}, {10, 5, 0, 1, 0}},
        {"Israel", {3, 5, 23, 0, 120}, {10, 0, 0, 0, 120}},
        // An unknown month is 0, a day of another form leaves weekday and day 0, a time without
        // ":" has no minutes, an unknown weekday is Sunday; "x" is no basis letter and spoils
        // the minutes after the colon.
        {"Odd", {0, 0, 0, 0, 0}, {12, 0, 0, 0, 420}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DstRules rules = model.dstRules(QString::fromLatin1(c.name));
        expectRule(rules.start, c.start);
        expectRule(rules.end, c.end);
    }
    // The first line of a name holds; names are compared exactly.
    EXPECT_EQ(model.dstRules(QStringLiteral("eu")), DstRules());
    EXPECT_EQ(model.dstRules(QStringLiteral("Mars")), DstRules());
}

TEST_F(LocationListsTest, IndexOfLocationFindsTheFirstCityAtBothCoordinates)
{
    write("citylist.txt", "A\tX\t10.5\t20.5\t0\t\n"
                          "B\tX\t10.5\t-20.5\t0\t\n"
                          "C\tX\t10.5\t-20.5\t0\t\n");
    const CityModel model(folder.path());
    EXPECT_EQ(model.indexOfLocation(GeoCoord(0, 10, 30, 0), GeoCoord(1, 20, 30, 0)),
              model.index(1, 0));
    // The hemisphere byte takes part: west is not east.
    EXPECT_EQ(model.indexOfLocation(GeoCoord(0, 10, 30, 0), GeoCoord(0, 20, 30, 0)),
              model.index(0, 0));
    EXPECT_FALSE(model.indexOfLocation(GeoCoord(1, 10, 30, 0), GeoCoord(0, 20, 30, 0)).isValid());
}

TEST_F(LocationListsTest, DamagedCityLinesAreSkippedOrReadZero)
{
    write("citylist.txt", "Good\tX\t1.5\t2.5\t1\tEU\n"
                          "Too\tfew\tfields\n"
                          "Letters\tX\tnorth\t2.5\t1\tEU\n"
                          "Comma\tX\t1,5\t2,5\t5,75\tEU\n"
                          "\xff\xfe\tX\t1.5\t2.5\t1\tEU\n"
                          "Huge\tX\t1.5\t2.5\t99999999999\t\n"
                          "\n"
                          "Last\tX\t-0.5\t0\t-1\t");
    const CityModel model(folder.path());
    std::vector<QString> names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.push_back(model.index(row, 0).data().toString());
    // The wildcard before the fraction takes the comma; stray bytes stay in the text.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], QStringLiteral("Good, X"));
    EXPECT_EQ(names[1], QStringLiteral("Comma, X"));
    EXPECT_TRUE(names[2].endsWith(QStringLiteral(", X")));
    EXPECT_EQ(names[4], QStringLiteral("Last, X"));
    // "1,5" is no number: 0, as is the offset beyond the minutes' range.
    EXPECT_EQ(model.index(1, 0).data(CityModel::LatitudeRole).value<GeoCoord>(),
              GeoCoord(0, 0, 0, 0));
    EXPECT_EQ(model.index(1, 0).data(CityModel::UtcOffsetRole).toInt(), 0);
    EXPECT_EQ(model.index(3, 0).data(CityModel::UtcOffsetRole).toInt(), 0);
    EXPECT_EQ(model.index(4, 0).data(CityModel::LatitudeRole).value<GeoCoord>(),
              GeoCoord(1, 0, 30, 0));
    EXPECT_EQ(model.index(4, 0).data(CityModel::UtcOffsetRole).toInt(), -60);
}

TEST_F(LocationListsTest, CityNotesBecomeToolTipsOfTheirCitiesAlone)
{
    write("citylist.txt", "Casablanca\tMorocco\t33.65\t-7.58\t0\tMorocco\n"
                          "Lord Howe\tAustralia\t-31.55\t159.08\t11\t\n"
                          "Sydney\tAustralia\t-33.86785\t151.20732\t10\tAustralia\n"
                          "Troll\tAntarctica\t-72.01\t2.53\t1\tEU\n");
    write("citynotes.txt", "Casablanca\tMorocco\t2027\t0\t0\n"
                           "Lord Howe\tAustralia\t2027\t30\t182\n"
                           "Nowhere\tLand\t2027\t0\t0\n"
                           "Troll\tAntarctica\tsoon\t60\t148\n"
                           "Sydney\tAustralia\t2027\t30\n");
    const CityModel model(folder.path());
    ASSERT_EQ(model.rowCount(), 4);
    // Rules that hold one year's dates, and rules whose local times are off for part of a year.
    const QString casablanca = model.index(0, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(casablanca.contains(QStringLiteral("change from year to year")));
    EXPECT_TRUE(casablanca.contains(QStringLiteral("2027")));
    const QString lordHowe = model.index(1, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(lordHowe.contains(QStringLiteral("up to 30 minutes for 182 days")));
    // A city without a note, or with a damaged one, has no tool tip; a note of no city is
    // dropped.
    EXPECT_FALSE(model.index(2, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.index(3, 0).data(Qt::ToolTipRole).isValid());
    // Notes change nothing else of the row.
    EXPECT_EQ(model.index(0, 0).data(CityModel::DstRuleNameRole).toString(),
              QStringLiteral("Morocco"));
}

TEST_F(LocationListsTest, TimeZoneRowsShowTheirOffsetsAndDropRepeatedKeys)
{
    write("timeoffsets.txt", "-12\t\tInternational Date Line West\n"
                             "-3.5\tUS\tNewfoundland and Labrador\n"
                             "0\tEU\tGreenwich Mean Time: Dublin, Edinburgh, Lisbon, London\n"
                             "1\tEU\tEuropean Standard Time\n"
                             "1\tEU\tCentral Europe again\n"
                             "5.75\t\tKathmandu\n"
                             "9.5\tAustralia\tAdelaide\n"
                             "9,5\tAustralia\tComma\n"
                             "broken line\n"
                             "14\t\t\n");
    const TimeZoneModel model(folder.path());
    const std::vector<std::tuple<QString, int, QString>> expected = {
        {"(UTC-12:00) International Date Line West", -720, ""},
        {"(UTC-03:30) Newfoundland and Labrador", -210, "US"},
        {"(UTC) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London", 0, "EU"},
        {"(UTC+01:00) European Standard Time", 60, "EU"},
        {"(UTC+05:45) Kathmandu", 345, ""},
        {"(UTC+09:30) Adelaide", 570, "Australia"},
        // "9,5" reads as 0, a new key (0, "Australia").
        {"(UTC) Comma", 0, "Australia"},
    };
    ASSERT_EQ(model.rowCount(), int(expected.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        EXPECT_EQ(std::make_tuple(index.data().toString(),
                                  index.data(TimeZoneModel::OffsetRole).toInt(),
                                  index.data(TimeZoneModel::DstRuleNameRole).toString()),
                  expected[std::size_t(row)]);
    }
    EXPECT_EQ(model.indexOf(TimeZoneKey{570, QStringLiteral("Australia")}), model.index(5, 0));
    EXPECT_EQ(model.indexOf(TimeZoneKey{345, QString()}), model.index(4, 0));
    // Case-sensitive, and both parts of the key count.
    EXPECT_FALSE(model.indexOf(TimeZoneKey{60, QStringLiteral("eu")}).isValid());
    EXPECT_FALSE(model.indexOf(TimeZoneKey{60, QString()}).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::UserRole + 3).isValid());
    EXPECT_FALSE(model.data(model.index(7, 0)).isValid());
}

TEST_F(LocationListsTest, AMissingFolderGivesEmptyModels)
{
    const QString missing = folder.filePath(QStringLiteral("nothing/here/"));
    const CityModel cities(missing);
    const TimeZoneModel zones(missing);
    EXPECT_EQ(cities.rowCount(), 0);
    EXPECT_EQ(cities.dstRules(QStringLiteral("EU")), DstRules());
    EXPECT_EQ(zones.rowCount(), 0);
    EXPECT_FALSE(zones.indexOf(TimeZoneKey{}).isValid());
}
