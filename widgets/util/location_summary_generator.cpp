#include "widgets/util/location_summary_generator.h"

#include "widgets/util/city_location_lookup.h"

QString LocationSummaryGenerator::summary(const GeoCoord& latitude, const GeoCoord& longitude,
                                          const CityLocationLookup& cities)
{
    if (latitude.hemisphere == GeoCoord::NotSet || longitude.hemisphere == GeoCoord::NotSet)
        return tr("The location is not set");
    const QModelIndex city = cities.locationIndex(latitude, longitude);
    if (city.isValid())
        return city.data(Qt::DisplayRole).toString();
    return formatGeoCoord(latitude, LatitudeAxis) + QStringLiteral(", ") +
           formatGeoCoord(longitude, LongitudeAxis);
}
