#include "zelkor_core/geo_coord.h"

QString formatGeoCoord(const GeoCoord& coord, int axis)
{
    const bool south = coord.hemisphere == GeoCoord::South;
    const QChar letter = axis == LatitudeAxis ? (south ? QLatin1Char('S') : QLatin1Char('N'))
                                              : (south ? QLatin1Char('W') : QLatin1Char('E'));
    return QStringLiteral("%1\u00B0 %2\u2032 %3\u2033 %4")
        .arg(coord.degrees)
        .arg(coord.minutes)
        .arg(coord.seconds)
        .arg(letter);
}
