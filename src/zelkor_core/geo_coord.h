// One geographic coordinate (a latitude or a longitude) as four bytes, and its display text.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

class GeoCoord
{
public:
    static constexpr std::uint8_t North = 0; // or east
    static constexpr std::uint8_t South = 1; // or west
    static constexpr std::uint8_t NotSet = 255;

    GeoCoord() = default;
    GeoCoord(std::uint8_t hemisphere, std::uint8_t degrees, std::uint8_t minutes,
             std::uint8_t seconds)
        : hemisphere(hemisphere), degrees(degrees), minutes(minutes), seconds(seconds)
    {
    }

    static int staticTypeCode() { return 118; }

    bool operator==(const GeoCoord& other) const
    {
        return hemisphere == other.hemisphere && degrees == other.degrees &&
               minutes == other.minutes && seconds == other.seconds;
    }
    bool operator!=(const GeoCoord& other) const { return !(*this == other); }

    std::uint8_t hemisphere = NotSet;
    std::uint8_t degrees = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
};

Q_DECLARE_METATYPE(GeoCoord)

// Axis of a coordinate for its text.
constexpr int LatitudeAxis = 1;
constexpr int LongitudeAxis = 2;

// For example "51° 30′ 26″ N": axis 1 is a latitude (N/S), any other axis a longitude (E/W).
QString formatGeoCoord(const GeoCoord& coord, int axis);
