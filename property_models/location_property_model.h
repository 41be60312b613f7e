// An editable copy of the project's location: latitude, longitude, the time zone (UTC offset and
// daylight-saving rule name) and the daylight-saving transitions, which always follow the rule
// name through the city model's rule table. Property 5 is a one-line summary of the place.
// Setting a property changes only the copy; the location helpers commit the whole record with
// one undo command.
//
// Limits: a coordinate must have a hemisphere byte of 0 or 1 (or 255, not set), minutes and
// seconds below 60, at most 90 degrees of latitude or 180 of longitude (and no minutes or
// seconds at that maximum); any other coordinate is taken as not set. A time-zone offset must
// lie within UTC-12:00 to UTC+14:00; another offset is refused and the held zone kept.
#pragma once

#include "scheduling/dst_rules.h"
#include "scheduling/location_data.h"
#include "scheduling/time_zone_key.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <memory>

#include <QString>

#include <optional>

class TovikAppEngine;

class ArchiveCommand;

class LocationPropertyModel : public AbstractPropertyModel
{
public:
    enum Property {
        Latitude = 0,
        Longitude = 1,
        TimeZone = 2,
        DaylightSavingStart = 3,
        DaylightSavingEnd = 4,
        Summary = 5
    };

    static constexpr int minimumOffset = -12 * 60;
    static constexpr int maximumOffset = 14 * 60;

    LocationPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);

    const LocationData& locationData() const { return m_location; }
    // Latitude, then longitude, then the time zone of the record; the record's own rules and
    // daylight-saving flag are not copied but looked up by its rule name.
    void setLocationData(const LocationData& location);
    bool setLatitude(const GeoCoord& latitude);
    bool setLongitude(const GeoCoord& longitude);
    bool setTimeZone(const TimeZoneKey& key);
    // Whether both coordinates are set, so that the location can be committed.
    bool isLocationSet() const;

    // Whether a coordinate lies within the limits for its axis (LatitudeAxis or
    // LongitudeAxis); the unset coordinate does not.
    static bool isCoordinateInRange(const GeoCoord& coordinate, int axis);
    static bool isOffsetInRange(int offset);

    // The location of the project properties of a database; the default location when the
    // project has no properties object (an old project).
    static LocationData storedLocationData(int dbId = 0);
    void loadFromProject();
    // "Set Location" on the project properties object with the held location, not mergeable; it
    // changes nothing (and the undo manager refuses it) when the stored location equals the held
    // one or the project has no properties object. When the rule table gives no transitions for
    // the held rule name and the stored location has the same rule name, the stored transitions
    // are committed with it.
    std::unique_ptr<ArchiveCommand> makeCommitCommand() const;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    std::vector<int> propertyIds() const override;

private:
    bool setCoordinate(GeoCoord LocationData::*field, int propertyId, int axis,
                       const GeoCoord& coordinate);
    DstRules rulesNamed(const QString& ruleName) const;
    // The held location as committed: see makeCommitCommand.
    LocationData commitValue() const;
    QString summary() const;

    TovikAppEngine& m_engine;
    LocationData m_location;
    mutable std::optional<QString> m_summary;
};
