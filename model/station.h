// A user-facing control device placed on the plan: in practice a touch screen (a wall panel or
// the phone app), in older projects also a physical panel. `Station` holds what every station
// shares: its number and name, its place, its model and two carried values. Only its kinds are
// instantiated (`TouchStation` for device types below 100, `PhysicalStation` for 100 to 254);
// `Station` itself has no clone. All kinds are kept in typed array 50.
#pragma once

#include "model/space_location.h"
#include "model/station_model.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <memory>

class Station : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 451; }

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    QString getUserName() const { return m_userObjectId.name(); }
    void setUserName(const QString& name) { m_userObjectId.setName(name); }
    const SpaceLocation& getSpaceLocation() const { return m_spaceLocation; }
    void setSpaceLocation(const SpaceLocation& location) { m_spaceLocation = location; }
    const StationModel& getModel() const { return m_model; }
    void setModel(const StationModel& model) { m_model = model; }
    // Carried values: loaded, copied and saved unchanged.
    std::uint32_t reservedId() const { return m_reservedId; }
    void setReservedId(std::uint32_t value) { m_reservedId = value; }
    std::int64_t reservedValue() const { return m_reservedValue; }
    void setReservedValue(std::int64_t value) { m_reservedValue = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }

private:
    UserObjectId m_userObjectId;
    SpaceLocation m_spaceLocation;
    StationModel m_model;
    std::uint32_t m_reservedId = 0xFFFFFFFFu;
    std::int64_t m_reservedValue = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<Station>()
{
    return 50;
}

// The text under which a committed station of the default database is shown: its name, or its
// model name, a space and its number when it has none (the flag, when given, tells which); with
// the number, the number and ": " go first. Empty for INVALID_OBJECT or a missing station, which
// leave the flag untouched.
QString stationDisplayName(std::uint32_t stationId, bool withNumber, bool* defaulted = nullptr);

// A new station of the model's kind, with the defaults of its class and a copy of the model: a
// touch station for device types below 100, a physical station for 100 to 254, none for 255.
std::unique_ptr<Station> createStationForModel(const StationModel& model);
