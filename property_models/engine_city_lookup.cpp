#include "property_models/engine_city_lookup.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

EngineCityLookup::EngineCityLookup(const TovikAppEngine& engine)
    : m_cities(engine.serviceAs<CityModelAccess>(CityModelAccess::member))
{
}

QModelIndex EngineCityLookup::locationIndex(const GeoCoord& latitude,
                                            const GeoCoord& longitude) const
{
    return m_cities ? m_cities->indexOfLocation(latitude, longitude) : QModelIndex();
}
