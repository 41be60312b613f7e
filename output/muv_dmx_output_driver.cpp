#include "output/muv_dmx_output_driver.h"

#include "model/universe_address.h"

MuvDmxOutputDriver::MuvDmxOutputDriver(std::int32_t controllerId)
    : UniverseBasedOutputDriver(controllerId)
{
    readChannelCount();
}

std::uint32_t MuvDmxOutputDriver::universeKey(const UniverseAddress& address) const
{
    return address.deviceId();
}

void MuvDmxOutputDriver::readChannelCount()
{
    m_channelCount = controllerRefreshRate() == fourthRefreshRate ? 340 : 512;
}
