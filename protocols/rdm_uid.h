// RDM device UIDs as the fixtures keep them and as the panels show them. A fixture stores a UID
// as one 64-bit number: sub-device << 48 | manufacturer << 32 | device. UIDs order as one 64-bit
// number of device, sub-device and manufacturer (most significant first), so by device id first.
#pragma once

#include <QString>

#include <cstdint>
#include <tuple>

namespace Rdm {

struct DeviceId
{
    std::uint16_t manufacturer = 0;
    std::uint16_t subDevice = 0;
    std::uint32_t device = 0;

    static constexpr std::uint16_t broadcastManufacturer = 0xFFFF;
    static constexpr std::uint32_t broadcastDevice = 0xFFFFFFFFu;

    static DeviceId fromFixtureUid(std::uint64_t uid);
    std::uint64_t toFixtureUid() const;

    // FFFF:FFFFFFFF, whatever the sub-device.
    bool isBroadcast() const
    {
        return manufacturer == broadcastManufacturer && device == broadcastDevice;
    }
    // The manufacturer's broadcast UID: device FFFFFFFF, the sub-device left alone.
    void setBroadcast(std::uint16_t manufacturerId)
    {
        manufacturer = manufacturerId;
        device = broadcastDevice;
    }

    bool operator==(const DeviceId& other) const
    {
        return manufacturer == other.manufacturer && subDevice == other.subDevice &&
               device == other.device;
    }
    bool operator!=(const DeviceId& other) const { return !(*this == other); }
    bool operator<(const DeviceId& other) const
    {
        return std::tie(device, subDevice, manufacturer) <
               std::tie(other.device, other.subDevice, other.manufacturer);
    }
};

// "mmmm:dddddddd" in lower-case hexadecimal, then ":" and the sub-device in decimal when it is
// not 0.
QString uidToString(const DeviceId& uid);

} // namespace Rdm
