#include "property_models/location_property_model.h"

#include "property_models/engine_city_lookup.h"

#include "commands/set_property_command.h"

#include "widgets/util/city_location_lookup.h"
#include "widgets/util/location_summary_generator.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

#include <cstdint>

namespace {

void registerLocationValueTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<GeoCoord>("GeoCoord");
        qRegisterMetaType<TimeZoneKey>("TimeZoneKey");
        qRegisterMetaType<DaylightSavingRule>("DaylightSavingRule");
        qRegisterMetaType<DstRules>("DstRules");
        return true;
    }();
    (void)registered;
}

const GeoCoord unsetCoordinate{GeoCoord::NotSet, 0, 0, 0};

} // namespace

LocationPropertyModel::LocationPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
    registerLocationValueTypes();
}

bool LocationPropertyModel::isCoordinateInRange(const GeoCoord& coordinate, int axis)
{
    if (coordinate.hemisphere != GeoCoord::North && coordinate.hemisphere != GeoCoord::South)
        return false;
    if (coordinate.minutes >= 60 || coordinate.seconds >= 60)
        return false;
    const int maximum = axis == LatitudeAxis ? 90 : 180;
    if (coordinate.degrees > maximum)
        return false;
    return coordinate.degrees < maximum || (coordinate.minutes == 0 && coordinate.seconds == 0);
}

bool LocationPropertyModel::isOffsetInRange(int offset)
{
    return offset >= minimumOffset && offset <= maximumOffset;
}

bool LocationPropertyModel::isLocationSet() const
{
    return m_location.latitude.hemisphere != GeoCoord::NotSet &&
           m_location.longitude.hemisphere != GeoCoord::NotSet;
}

void LocationPropertyModel::setLocationData(const LocationData& location)
{
    setLatitude(location.latitude);
    setLongitude(location.longitude);
    setTimeZone({location.utcOffset, location.zoneText});
}

bool LocationPropertyModel::setLatitude(const GeoCoord& latitude)
{
    return setCoordinate(&LocationData::latitude, Latitude, LatitudeAxis, latitude);
}

bool LocationPropertyModel::setLongitude(const GeoCoord& longitude)
{
    return setCoordinate(&LocationData::longitude, Longitude, LongitudeAxis, longitude);
}

bool LocationPropertyModel::setCoordinate(GeoCoord LocationData::*field, int propertyId, int axis,
                                          const GeoCoord& coordinate)
{
    const GeoCoord accepted = isCoordinateInRange(coordinate, axis) ? coordinate : unsetCoordinate;
    if (m_location.*field == accepted)
        return false;
    m_location.*field = accepted;
    m_summary.reset();
    emitValueChanged(propertyId);
    emitValueChanged(Summary);
    return true;
}

bool LocationPropertyModel::setTimeZone(const TimeZoneKey& key)
{
    if (!isOffsetInRange(key.offset))
        return false;
    if (int(m_location.utcOffset) == key.offset && m_location.zoneText == key.ruleName)
        return false;
    m_location.utcOffset = std::int16_t(key.offset);
    m_location.zoneText = key.ruleName;
    m_location.flag = !key.ruleName.isEmpty();
    const DstRules rules = rulesNamed(key.ruleName);
    m_location.daylightSavingStart = rules.start;
    m_location.daylightSavingEnd = rules.end;
    emitValueChanged(TimeZone);
    emitValueChanged(DaylightSavingStart);
    emitValueChanged(DaylightSavingEnd);
    emitFlagsChanged(DaylightSavingStart);
    emitFlagsChanged(DaylightSavingEnd);
    return true;
}

DstRules LocationPropertyModel::rulesNamed(const QString& ruleName) const
{
    if (ruleName.isEmpty())
        return DstRules();
    const auto* cities = m_engine.serviceAs<CityModelAccess>(CityModelAccess::member);
    return cities ? cities->dstRules(ruleName) : DstRules();
}

QString LocationPropertyModel::summary() const
{
    if (!m_summary) {
        const EngineCityLookup cities(m_engine);
        m_summary =
            LocationSummaryGenerator::summary(m_location.latitude, m_location.longitude, cities);
    }
    return *m_summary;
}

LocationData LocationPropertyModel::storedLocationData(int dbId)
{
    const auto properties =
        Archive::findObject<ProjectProperties>(ProjectProperties::singletonId, dbId);
    return properties ? properties->getLocationData() : LocationData();
}

void LocationPropertyModel::loadFromProject()
{
    setLocationData(storedLocationData());
}

QVariant LocationPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case Latitude:
        return QVariant::fromValue(m_location.latitude);
    case Longitude:
        return QVariant::fromValue(m_location.longitude);
    case TimeZone:
        return QVariant::fromValue(TimeZoneKey{m_location.utcOffset, m_location.zoneText});
    case DaylightSavingStart:
    case DaylightSavingEnd: {
        const DaylightSavingRule& rule = propertyId == DaylightSavingStart
                                             ? m_location.daylightSavingStart
                                             : m_location.daylightSavingEnd;
        return rule.month == 0 ? QVariant() : QVariant::fromValue(rule);
    }
    case Summary:
        return summary();
    default:
        return QVariant();
    }
}

bool LocationPropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Latitude:
        return setLatitude(value.value<GeoCoord>());
    case Longitude:
        return setLongitude(value.value<GeoCoord>());
    case TimeZone:
        return setTimeZone(value.value<TimeZoneKey>());
    default:
        return false;
    }
}

AbstractPropertyModel::Flags LocationPropertyModel::flags(int propertyId) const
{
    if (propertyId == DaylightSavingStart || propertyId == DaylightSavingEnd)
        return m_location.zoneText.isEmpty() ? Flags(Enabled) : Flags(Enabled | Visible);
    return AbstractPropertyModel::flags(propertyId);
}

std::vector<int> LocationPropertyModel::propertyIds() const
{
    return {Latitude, Longitude, TimeZone, DaylightSavingStart, DaylightSavingEnd};
}

LocationData LocationPropertyModel::commitValue() const
{
    LocationData location = m_location;
    // The rule table may not hold a rule set the project stored (no table yet, or an older
    // one): while the zone keeps that rule name, its stored transitions stay rather than being
    // erased by the empty ones the table gives.
    const bool tableKnowsNone = location.daylightSavingStart == DaylightSavingRule() &&
                                location.daylightSavingEnd == DaylightSavingRule();
    if (tableKnowsNone && !location.zoneText.isEmpty()) {
        const LocationData stored = storedLocationData();
        if (stored.zoneText == location.zoneText) {
            location.daylightSavingStart = stored.daylightSavingStart;
            location.daylightSavingEnd = stored.daylightSavingEnd;
        }
    }
    return location;
}

std::unique_ptr<ArchiveCommand> LocationPropertyModel::makeCommitCommand() const
{
    return std::make_unique<
        SetPropertyCommand<ProjectProperties, LocationData, const LocationData&>>(
        ProjectProperties::singletonId, commitValue(), &ProjectProperties::getLocationData,
        QObject::tr("Set Location"), &ProjectProperties::setLocationData, false);
}
