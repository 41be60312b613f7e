#include "appengine/location_list_services.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include "scheduling/city_model.h"
#include "scheduling/time_zone_model.h"

#include <memory>

// Outside any namespace, as Q_INIT_RESOURCE asks.
static void initGeoListResources()
{
    Q_INIT_RESOURCE(geo_lists);
}

namespace {

constexpr int timeZoneModelMember = 66;
const char* const geoListFolder = ":/geo";

class CityModelService : public EngineService, public CityModelAccess
{
public:
    CityModelService() : m_model(QString::fromLatin1(geoListFolder)) {}

    QObject* object() override { return &m_model; }
    QModelIndex indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const override
    {
        return m_model.indexOfLocation(latitude, longitude);
    }
    DstRules dstRules(const QString& ruleName) const override { return m_model.dstRules(ruleName); }

private:
    CityModel m_model;
};

class TimeZoneModelService : public EngineService
{
public:
    TimeZoneModelService() : m_model(QString::fromLatin1(geoListFolder)) {}

    QObject* object() override { return &m_model; }

private:
    TimeZoneModel m_model;
};

} // namespace

void registerLocationListServices()
{
    initGeoListResources();
    EngineServiceFactories::set(CityModelAccess::member, [](TovikAppEngine&) {
        return std::make_unique<CityModelService>();
    });
    EngineServiceFactories::set(timeZoneModelMember, [](TovikAppEngine&) {
        return std::make_unique<TimeZoneModelService>();
    });
}
