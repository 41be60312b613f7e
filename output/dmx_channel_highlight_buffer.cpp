#include "output/dmx_channel_highlight_buffer.h"

#include "model/universe.h"

#include "archive/const_object_ptr.h"

DmxChannelHighlightBuffer::DmxChannelHighlightBuffer(QObject* parent) : QObject(parent)
{
    m_frame.reset(LiveOutputFrame::noUniverse, true);
}

void DmxChannelHighlightBuffer::universeAboutToChange()
{
    if (m_universeId == noUniverse)
        return;
    m_frame.fillMask(false);
    emit bufferChanged();
    m_universeId = noUniverse;
    m_kinetSupply = noUniverse;
}

void DmxChannelHighlightBuffer::universeChanged(std::uint32_t universeId)
{
    m_universeId = noUniverse;
    m_kinetSupply = noUniverse;
    const auto universe =
        universeId != noUniverse
            ? Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(universeId))
            : Archive::ConstObjectPtr<Universe>();
    const OutputDriverType kind =
        universe ? universe->address().type() : LiveOutputFrame::noUniverse;
    if (kind == OutputDriverType::Dali || kind == OutputDriverType::OrlumeDovrel ||
        kind == LiveOutputFrame::noUniverse) {
        m_frame = LiveOutputFrame();
        m_frame.reset(LiveOutputFrame::noUniverse, true);
        return;
    }
    m_frame = LiveOutputFrame();
    m_frame.reset(kind, true);
    m_frame.setAddress(universeId, 0);
    m_universeId = universeId;
    if (kind == OutputDriverType::Kinet)
        m_kinetSupply = universe->address().value();
}

void DmxChannelHighlightBuffer::setChannels(std::size_t firstChannel, const std::uint8_t* values,
                                            std::size_t count, bool on)
{
    if (m_universeId == noUniverse || LiveOutputFrame::channelAreaSize(m_frame.kind()) == 0)
        return;
    m_frame.writeChannels(firstChannel, on ? values : nullptr, count);
    emit bufferChanged();
}

void DmxChannelHighlightBuffer::clearChannels()
{
    if (m_universeId == noUniverse)
        return;
    m_frame.writeChannels(0, nullptr, LiveOutputFrame::channelsPerChunk);
    emit bufferChanged();
}

void DmxChannelHighlightBuffer::onKinetPowerSupplyChanged(std::uint32_t supplyId,
                                                          std::uint32_t oldAddress,
                                                          std::uint32_t newAddress)
{
    if (m_universeId == noUniverse || m_kinetSupply != supplyId || oldAddress == newAddress)
        return;
    m_frame.fillMask(false);
    emit bufferChanged();
    m_frame.setAddress(m_universeId, 0);
    // The full mask comes back with the new address, or highlighting would do nothing.
    m_frame.fillMask(true);
    emit bufferChanged();
}
