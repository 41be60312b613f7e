#include "protocols/dali/dali_instance_event.h"

namespace {

constexpr std::uint8_t pushButtonInstance = 1;
constexpr std::uint8_t occupancySensorInstance = 3;
constexpr std::uint8_t lightSensorInstance = 4;

} // namespace

namespace Dali {
namespace Part103 {

std::uint16_t InstanceEvent::buttonEvent() const
{
    if (m_instanceType != pushButtonInstance)
        return noEvent;
    switch (m_information) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 9:
    case 11:
    case 12:
    case 14:
    case 15:
        return m_information;
    default:
        return noEvent;
    }
}

bool InstanceEvent::isOccupancyEvent() const
{
    return m_instanceType == occupancySensorInstance && m_information < 16;
}

std::uint16_t InstanceEvent::movement() const
{
    return isOccupancyEvent() ? std::uint16_t(m_information & 0x1) : noEvent;
}

std::uint16_t InstanceEvent::occupancy() const
{
    return isOccupancyEvent() ? std::uint16_t(m_information & 0x6) : noEvent;
}

std::uint16_t InstanceEvent::sensorType() const
{
    return isOccupancyEvent() ? std::uint16_t(m_information & 0x8) : noEvent;
}

bool InstanceEvent::isIlluminanceEvent() const
{
    return m_instanceType == lightSensorInstance && m_information < 1024;
}

} // namespace Part103
} // namespace Dali
