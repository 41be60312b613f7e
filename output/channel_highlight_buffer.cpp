#include "output/channel_highlight_buffer.h"

ChannelHighlightBuffer::ChannelHighlightBuffer(unsigned size, QObject* parent)
    : QObject(parent), m_size(size), m_bits(size)
{
}

void ChannelHighlightBuffer::setHighlighted(unsigned address, bool on)
{
    if (address >= m_size || m_bits.test(address) == on)
        return;
    changeBit(address, on);
}

void ChannelHighlightBuffer::toggleHighlighted(unsigned address)
{
    if (address < m_size)
        changeBit(address, !m_bits.test(address));
}

void ChannelHighlightBuffer::changeBit(unsigned address, bool on)
{
    m_bits.set(address, on);
    emit bufferChanged(address, on);
    if (m_bits.none())
        emit bufferCleared();
}

bool ChannelHighlightBuffer::isHighlighted(unsigned address) const
{
    return address < m_size && m_bits.test(address);
}

void ChannelHighlightBuffer::clear()
{
    if (m_bits.none())
        return;
    m_bits.reset();
    emit bufferCleared();
}
