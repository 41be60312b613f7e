#include "location_list_doubles.h"

#include <QVariant>

namespace location_doubles {

DstRules euRules()
{
    DstRules rules;
    rules.start = DaylightSavingRule(3, 7, 0, DaylightSavingRule::Universal, 60);
    rules.end = DaylightSavingRule(10, 7, 0, DaylightSavingRule::Universal, 60);
    return rules;
}

DstRules usRules()
{
    DstRules rules;
    rules.start = DaylightSavingRule(3, 7, 8, DaylightSavingRule::WallClock, 120);
    rules.end = DaylightSavingRule(11, 7, 1, DaylightSavingRule::WallClock, 120);
    return rules;
}

CityListService::CityListService(const std::vector<City>& cities,
                                 std::map<QString, DstRules> ruleTable)
    : m_rules(std::move(ruleTable))
{
    for (const City& city : cities) {
        auto* item = new QStandardItem(city.text);
        if (city.latitude)
            item->setData(QVariant::fromValue(*city.latitude), Qt::UserRole + 1);
        if (city.longitude)
            item->setData(QVariant::fromValue(*city.longitude), Qt::UserRole + 2);
        if (city.offset)
            item->setData(*city.offset, Qt::UserRole + 3);
        if (city.ruleName)
            item->setData(*city.ruleName, Qt::UserRole + 4);
        if (city.rules)
            item->setData(QVariant::fromValue(*city.rules), Qt::UserRole + 5);
        m_model.appendRow(item);
    }
}

QModelIndex CityListService::indexOfLocation(const GeoCoord& latitude,
                                             const GeoCoord& longitude) const
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const QModelIndex index = m_model.index(row, 0);
        if (index.data(Qt::UserRole + 1).value<GeoCoord>() == latitude &&
            index.data(Qt::UserRole + 2).value<GeoCoord>() == longitude)
            return index;
    }
    return QModelIndex();
}

DstRules CityListService::dstRules(const QString& ruleName) const
{
    const auto found = m_rules.find(ruleName);
    return found == m_rules.end() ? DstRules() : found->second;
}

TimeZoneListService::TimeZoneListService(const std::vector<TimeZone>& zones)
{
    for (const TimeZone& zone : zones) {
        auto* item = new QStandardItem(zone.text);
        item->setData(zone.offset, Qt::UserRole + 1);
        item->setData(zone.ruleName, Qt::UserRole + 2);
        m_model.appendRow(item);
    }
}

} // namespace location_doubles
