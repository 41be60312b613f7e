// The engine's city model as the location summary asks it: the city at a location, or none
// while the engine has no city model. Used by the models that show a location summary.
#pragma once

#include "widgets/util/city_location_lookup.h"

class CityModelAccess;
class TovikAppEngine;

class EngineCityLookup : public CityLocationLookup
{
public:
    explicit EngineCityLookup(const CityModelAccess* cities) : m_cities(cities) {}
    explicit EngineCityLookup(const TovikAppEngine& engine);

    QModelIndex locationIndex(const GeoCoord& latitude, const GeoCoord& longitude) const override;

private:
    const CityModelAccess* m_cities;
};
