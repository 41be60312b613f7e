// One physical device of a controller: its serial number (empty while no device is assigned) and
// its VLAN tag (0: none). Slot 0 is the controller's own device.
#pragma once

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

struct DeviceSlot
{
    static constexpr int staticTypeCode() { return 407; }

    DeviceSlot() = default;
    DeviceSlot(const QString& serialNumber, std::uint16_t vlanTag)
        : serialNumber(serialNumber), vlanTag(vlanTag)
    {
    }

    QString serialNumber;
    std::uint16_t vlanTag = 0;

    // The fields without the block tags: QString, u16.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DeviceSlot& other) const
    {
        return serialNumber == other.serialNumber && vlanTag == other.vlanTag;
    }
    bool operator!=(const DeviceSlot& other) const { return !(*this == other); }
};
