#include "helpers/location_list_models.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QAbstractItemModel>

namespace {

constexpr int timeZoneListMember = 66;

QAbstractItemModel* serviceModel(const TovikAppEngine& engine, int member)
{
    EngineService* service = engine.service(member);
    return service ? qobject_cast<QAbstractItemModel*>(service->object()) : nullptr;
}

} // namespace

QAbstractItemModel* engineCityModel(const TovikAppEngine& engine)
{
    return serviceModel(engine, CityModelAccess::member);
}

QAbstractItemModel* engineTimeZoneModel(const TovikAppEngine& engine)
{
    return serviceModel(engine, timeZoneListMember);
}
