// The built-in time-zone list against Debian's tzdata (through python3's zoneinfo): every zone a
// row of resources/geo/timeoffsets.txt stands for (the generator's table of zones and years)
// gets, from the row's offset and rule set as the time-zone and city models give them, zoneinfo's
// UTC offset at every moment of its years through TimeZoneRule; and every row stands for a zone.
#include "scheduling_peer_csv.h"

#include "support/test_data_dir.h"

#include "scheduling/city_model.h"
#include "scheduling/time_zone_model.h"
#include "scheduling/time_zone_rule.h"

#include <QDir>

#include <map>
#include <set>

namespace {

QString timeOffsetGeoFolder()
{
    return QDir(QString::fromUtf8(zelkorTestDataDir()))
        .filePath(QStringLiteral("../../resources/geo"));
}

// The rule's offset in minutes at an instant.
int ruleOffsetAt(const TimeZoneRule& rule, const QDateTime& utc)
{
    return int(utc.secsTo(rule.utcToSite(utc)) / 60);
}

// Where the rule may change its offset in the years around the span: its transitions in UTC.
std::vector<QDateTime> ruleChanges(const TimeZoneRule& rule, int firstYear, int lastYear)
{
    std::vector<QDateTime> changes;
    if (!rule.hasDaylightSaving())
        return changes;
    for (int year = firstYear - 1; year <= lastYear + 1; ++year)
        for (const QDateTime& standard :
             {rule.daylightSavingStart(year), rule.daylightSavingEnd(year)})
            if (standard.isValid())
                changes.push_back(standard.addSecs(-std::int64_t(rule.utcOffset) * 60));
    return changes;
}

} // namespace

TEST(TimeOffsetPeerTest, EveryRowGivesTheLocalTimesOfItsZones)
{
    SCHEDULING_PEER_ROWS(rows, "timeoffsets.csv");
    const TimeZoneModel timeZones(timeOffsetGeoFolder());
    const CityModel cities(timeOffsetGeoFolder());
    ASSERT_GT(timeZones.rowCount(), 60);
    std::set<std::pair<int, QString>> checked;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 7) << row.join(',').toStdString();
        const TimeZoneKey key{row[0].toInt(), row[1]};
        const std::string where = (row[0] + QLatin1Char(' ') + row[1] + QStringLiteral(" for ") +
                                   row[2] + QStringLiteral(" from ") + row[3])
                                      .toStdString();
        const QModelIndex listed = timeZones.indexOf(key);
        ASSERT_TRUE(listed.isValid()) << "no row " << where;
        checked.insert({key.offset, key.ruleName});

        TimeZoneRule rule;
        rule.utcOffset = listed.data(TimeZoneModel::OffsetRole).toInt();
        if (!key.ruleName.isEmpty()) {
            const DstRules rules = cities.dstRules(key.ruleName);
            ASSERT_NE(rules.start.month, 0) << "no rule set " << where;
            rule.start = rules.start;
            rule.end = rules.end;
        }
        const QDateTime from = scheduling_peers::minuteValue(row[3]);
        const QDateTime to = scheduling_peers::minuteValue(row[4]);
        ASSERT_TRUE(from.isValid() && to.isValid() && from < to) << where;
        // The zone's offset is constant between its changes, the rule's between its own: both
        // agree everywhere when they agree at the span's start and at every change of either.
        std::map<QDateTime, int> expected{{from, row[5].toInt()}};
        for (const QString& change : row[6].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            expected[scheduling_peers::minuteValue(change.section(QLatin1Char('='), 0, 0))] =
                change.section(QLatin1Char('='), 1).toInt();
        std::set<QDateTime> moments;
        for (const auto& entry : expected)
            moments.insert(entry.first);
        for (const QDateTime& change : ruleChanges(rule, from.date().year(), to.date().year()))
            if (from <= change && change < to)
                moments.insert(change);
        for (const QDateTime& moment : moments) {
            const int zone = std::prev(expected.upper_bound(moment))->second;
            const int got = ruleOffsetAt(rule, moment);
            if (got != zone) {
                ADD_FAILURE() << where << ": at " << moment.toString(Qt::ISODate).toStdString()
                              << " the row gives " << got << " minutes, zoneinfo " << zone;
                break;
            }
        }
    }
    // Every row of the list stands for a zone that was checked.
    for (int row = 0; row < timeZones.rowCount(); ++row) {
        const QModelIndex index = timeZones.index(row, 0);
        EXPECT_TRUE(checked.count({index.data(TimeZoneModel::OffsetRole).toInt(),
                                   index.data(TimeZoneModel::DstRuleNameRole).toString()}))
            << index.data().toString().toStdString() << " stands for no zone";
    }
}
