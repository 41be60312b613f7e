// Finds the city at a pair of coordinates: the city model of the scheduling core answers it.
// The display role of the answered index is the city's text.
#pragma once

#include "zelkor_core/geo_coord.h"

#include <QModelIndex>

class CityLocationLookup
{
public:
    virtual ~CityLocationLookup() = default;

    // Column 0 of the first city whose coordinates equal both byte for byte; invalid otherwise.
    virtual QModelIndex locationIndex(const GeoCoord& latitude,
                                      const GeoCoord& longitude) const = 0;
};
