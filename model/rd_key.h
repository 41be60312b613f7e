// The key of a remote device: its device-type code and its device number. Remote devices are
// found on the network by it, and triggers, conditions and actions name the device an event
// comes from or an action goes to with it. Besides the remote-device types, three values of
// `deviceType` have a meaning of their own where a key names a source or a target: 100 the
// controller itself (the number is then its port, 0 any port), 253 the device that sent the
// event, and 255 any or all devices (the default). Stored inside block 162.
#pragma once

#include <QMetaType>

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

class RDKey
{
public:
    static constexpr std::uint8_t controllerItself = 100;
    static constexpr std::uint8_t incomingDevice = 253;
    static constexpr std::uint8_t anyDevice = 255;

    RDKey() = default;
    RDKey(std::uint8_t deviceType, std::uint8_t deviceNumber)
        : deviceType(deviceType), deviceNumber(deviceNumber)
    {
    }

    static constexpr int staticTypeCode() { return 162; }

    bool isControllerItself() const { return deviceType == controllerItself; }
    bool isIncomingDevice() const { return deviceType == incomingDevice; }
    bool isAnyDevice() const { return deviceType == anyDevice; }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator<(const RDKey& other) const
    {
        return std::tie(deviceType, deviceNumber) < std::tie(other.deviceType, other.deviceNumber);
    }
    bool operator==(const RDKey& other) const
    {
        return deviceType == other.deviceType && deviceNumber == other.deviceNumber;
    }
    bool operator!=(const RDKey& other) const { return !(*this == other); }

    std::uint8_t deviceType = anyDevice;
    std::uint8_t deviceNumber = 0;
};

Q_DECLARE_METATYPE(RDKey)
