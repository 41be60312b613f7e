// Small stand-ins for the engine's city list (member 51) and time-zone list (member 66): table
// models with the roles of the real lists, held by engine services that the tests register.
// The city service also answers the rule-set lookup of the location property model.
#pragma once

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"

#include "scheduling/dst_rules.h"
#include "zelkor_core/geo_coord.h"

#include <QStandardItemModel>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace location_doubles {

struct City
{
    QString text;
    std::optional<GeoCoord> latitude;
    std::optional<GeoCoord> longitude;
    std::optional<int> offset;
    std::optional<QString> ruleName;
    std::optional<DstRules> rules;
};

struct TimeZone
{
    QString text;
    int offset;
    QString ruleName;
};

// The rules of "EU" (last Sunday of March and of October, 01:00 UTC) and of "US" (first Sunday on
// or after 8 March and 1 November, 02:00 wall clock).
DstRules euRules();
DstRules usRules();

class CityListService : public EngineService, public CityModelAccess
{
public:
    CityListService(const std::vector<City>& cities, std::map<QString, DstRules> ruleTable);

    QObject* object() override { return &m_model; }
    QModelIndex indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const override;
    DstRules dstRules(const QString& ruleName) const override;

    QStandardItemModel& model() { return m_model; }

private:
    QStandardItemModel m_model;
    std::map<QString, DstRules> m_rules;
};

class TimeZoneListService : public EngineService
{
public:
    explicit TimeZoneListService(const std::vector<TimeZone>& zones);

    QObject* object() override { return &m_model; }

private:
    QStandardItemModel m_model;
};

} // namespace location_doubles
