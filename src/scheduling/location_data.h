// The site of the installation: its latitude and longitude, the UTC offset of its standard time
// and the zone text the user chose, its two daylight-saving transitions and a flag kept with
// them. The project properties hold one; the sun calculator takes its time-zone rule. While the
// location is not set, both hemisphere bytes are 255.
//
// Stored as the latitude and the longitude (four u8 each: hemisphere, degrees, minutes,
// seconds), an i16 offset, a QString, the two rules and a bool; inside block 378, or bare in the
// project properties of older archives.
#pragma once

#include "scheduling/daylight_saving_rule.h"
#include "scheduling/time_zone_rule.h"

#include "zelkor_core/geo_coord.h"

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class LocationData
{
public:
    static constexpr int staticTypeCode() { return 378; }

    // Offset INT_MAX and no transitions while either coordinate is not set.
    TimeZoneRule timeZoneRule() const;

    // The fields without block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator!=(const LocationData& other) const;
    bool operator==(const LocationData& other) const { return !(*this != other); }

    GeoCoord latitude;
    GeoCoord longitude;
    std::int16_t utcOffset = 0;
    QString zoneText;
    DaylightSavingRule daylightSavingStart;
    DaylightSavingRule daylightSavingEnd;
    bool flag = false;
};
