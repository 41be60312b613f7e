// A received IEC 62386-103 event of an input instance: its event scheme, the instance type and
// the 10-bit event information, with the readings of the instance kinds this program shows
// (push buttons, occupancy sensors, light sensors). Trigger conditions on DALI inputs and their
// description texts read events this way.
#pragma once

#include <cstdint>

namespace Dali {
namespace Part103 {

class InstanceEvent
{
public:
    static constexpr std::uint16_t noEvent = 0xFFFF;

    InstanceEvent(std::uint8_t scheme, std::uint8_t instanceType, std::uint16_t information)
        : m_scheme(scheme), m_instanceType(instanceType), m_information(information & 0x3FF)
    {
    }

    std::uint8_t scheme() const { return m_scheme; }
    std::uint8_t instanceType() const { return m_instanceType; }
    std::uint16_t information() const { return m_information; }

    // Push buttons (type 1): the event code 0, 1, 2, 5, 9, 11, 12, 14 or 15 (the part 301 event
    // texts); noEvent for other codes and other instance types.
    std::uint16_t buttonEvent() const;
    // Occupancy sensors (type 3, information below 16), each in place: bit 0 the movement, bits
    // 1 and 2 the occupancy (0, 2, 4, 6), bit 3 the sensor type (0, 8); noEvent otherwise.
    std::uint16_t movement() const;
    std::uint16_t occupancy() const;
    std::uint16_t sensorType() const;
    // Light sensors (type 4): every event reports an illuminance level.
    bool isIlluminanceEvent() const;

private:
    bool isOccupancyEvent() const;

    std::uint8_t m_scheme;
    std::uint8_t m_instanceType;
    std::uint16_t m_information;
};

} // namespace Part103
} // namespace Dali
