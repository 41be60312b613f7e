// RDM device UIDs as the fixtures keep them and as the panels show them. A fixture stores a UID
// as one 64-bit number: sub-device << 48 | manufacturer << 32 | device.
#pragma once

#include <QString>

#include <cstdint>

namespace Rdm {

struct DeviceId
{
    std::uint16_t manufacturer = 0;
    std::uint16_t subDevice = 0;
    std::uint32_t device = 0;

    static DeviceId fromFixtureUid(std::uint64_t uid);
    std::uint64_t toFixtureUid() const;

    bool operator==(const DeviceId& other) const
    {
        return manufacturer == other.manufacturer && subDevice == other.subDevice &&
               device == other.device;
    }
    bool operator!=(const DeviceId& other) const { return !(*this == other); }
};

// "mmmm:dddddddd" in lower-case hexadecimal, then ":" and the sub-device in decimal when it is
// not 0.
QString uidToString(const DeviceId& uid);

} // namespace Rdm
