// The key of a remote device: its device type and its device number. As the source of a
// trigger's event the type may also name the controller itself (100, the number then being the
// port, 0 any port), the incoming device (253) or any device (255, the default). Stored inside
// block 162 as two bytes.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

class RDKey
{
public:
    static constexpr int staticTypeCode() { return 162; }
    static constexpr std::uint8_t controllerItself = 100;
    static constexpr std::uint8_t incomingDevice = 253;
    static constexpr std::uint8_t anyDevice = 255;

    RDKey() = default;
    RDKey(std::uint8_t deviceType, std::uint8_t deviceNumber)
        : deviceType(deviceType), deviceNumber(deviceNumber)
    {
    }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const RDKey& other) const
    {
        return deviceType == other.deviceType && deviceNumber == other.deviceNumber;
    }
    bool operator!=(const RDKey& other) const { return !(*this == other); }
    bool operator<(const RDKey& other) const
    {
        return std::tie(deviceType, deviceNumber) < std::tie(other.deviceType, other.deviceNumber);
    }

    std::uint8_t deviceType = anyDevice;
    std::uint8_t deviceNumber = 0;
};
