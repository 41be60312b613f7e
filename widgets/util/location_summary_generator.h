// The one-line summary of the project's geographic location in its property panel: the city
// at exactly those coordinates, or the coordinates themselves.
#pragma once

#include "zelkor_core/geo_coord.h"

#include <QCoreApplication>
#include <QString>

class CityLocationLookup;

class LocationSummaryGenerator
{
    Q_DECLARE_TR_FUNCTIONS(LocationSummaryGenerator)
public:
    static QString summary(const GeoCoord& latitude, const GeoCoord& longitude,
                           const CityLocationLookup& cities);
};
