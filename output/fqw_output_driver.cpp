#include "output/fqw_output_driver.h"

#include "output/live_output_frame.h"

#include "model/universe_address.h"

FqwOutputDriver::FqwOutputDriver(std::int32_t controllerId, bool dmxForm)
    : UniverseBasedOutputDriver(controllerId), m_dmxForm(dmxForm)
{
    readChannelCount();
}

std::uint32_t FqwOutputDriver::universeKey(const UniverseAddress& address) const
{
    return (address.deviceId() << 8) | address.portNumber();
}

bool FqwOutputDriver::acceptsKey(std::uint32_t key, const UniverseAddress& /*address*/) const
{
    return key != 0xFFFFFFFFu;
}

void FqwOutputDriver::readChannelCount()
{
    const bool reduced = controllerRefreshRate() == fourthRefreshRate;
    if (m_dmxForm)
        m_channelCount = reduced ? 340 : 512;
    else
        m_channelCount = reduced ? 1020 : 1536;
}

void FqwOutputDriver::sendEntry(std::uint32_t /*key*/, const Entry& entry)
{
    const std::size_t chunks = (entry.channels.size() + LiveOutputFrame::channelsPerChunk - 1) /
                               LiveOutputFrame::channelsPerChunk;
    for (std::size_t chunk = 0; chunk < chunks; ++chunk)
        postFrame(entry, std::uint8_t(chunk));
}
