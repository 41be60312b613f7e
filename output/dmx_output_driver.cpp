#include "output/dmx_output_driver.h"

DmxOutputDriver::DmxOutputDriver(std::int32_t controllerId)
    : UniverseBasedOutputDriver(controllerId)
{
    readChannelCount();
}

void DmxOutputDriver::readChannelCount()
{
    m_channelCount = controllerRefreshRate() == fourthRefreshRate ? 340 : 512;
}

void DmxOutputDriver::addUniverse(const Universe& universe, bool flag)
{
    UniverseBasedOutputDriver::addUniverse(universe, flag);
    m_universeCount = entries().size();
}

void DmxOutputDriver::removeUniverse(const Universe& universe)
{
    UniverseBasedOutputDriver::removeUniverse(universe);
    m_universeCount = entries().size();
}
