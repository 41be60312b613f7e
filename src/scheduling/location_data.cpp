#include "scheduling/location_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar locationDataRegistrar(LocationData::staticTypeCode(),
                                                           &Archive::newInstance<LocationData>);

void writeLocationCoord(OutStream& out, const GeoCoord& coord)
{
    out << static_cast<quint8>(coord.hemisphere) << static_cast<quint8>(coord.degrees)
        << static_cast<quint8>(coord.minutes) << static_cast<quint8>(coord.seconds);
}

GeoCoord readLocationCoord(InStream& in)
{
    quint8 hemisphere = 0, degrees = 0, minutes = 0, seconds = 0;
    in >> hemisphere >> degrees >> minutes >> seconds;
    return GeoCoord(hemisphere, degrees, minutes, seconds);
}

} // namespace

TimeZoneRule LocationData::timeZoneRule() const
{
    TimeZoneRule rule;
    if (latitude.hemisphere == GeoCoord::NotSet || longitude.hemisphere == GeoCoord::NotSet)
        return rule;
    rule.utcOffset = utcOffset;
    rule.start = daylightSavingStart;
    rule.end = daylightSavingEnd;
    return rule;
}

void LocationData::write(OutStream& out) const
{
    writeLocationCoord(out, latitude);
    writeLocationCoord(out, longitude);
    out << static_cast<qint16>(utcOffset) << zoneText;
    daylightSavingStart.write(out);
    daylightSavingEnd.write(out);
    out << flag;
}

void LocationData::read(InStream& in)
{
    LocationData location;
    location.latitude = readLocationCoord(in);
    location.longitude = readLocationCoord(in);
    qint16 offset = 0;
    in >> offset >> location.zoneText;
    Archive::StreamDetail::checkElement(in);
    location.utcOffset = offset;
    location.daylightSavingStart.read(in);
    location.daylightSavingEnd.read(in);
    in >> location.flag;
    Archive::StreamDetail::checkElement(in);
    *this = location;
}

bool LocationData::operator!=(const LocationData& other) const
{
    return latitude != other.latitude || longitude != other.longitude ||
           utcOffset != other.utcOffset || zoneText != other.zoneText ||
           daylightSavingStart != other.daylightSavingStart ||
           daylightSavingEnd != other.daylightSavingEnd || flag != other.flag;
}
