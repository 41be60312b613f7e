#include "output/channel_highlighter.h"

#include "output/channel_highlight_buffer.h"

ChannelHighlighter::ChannelHighlighter(ChannelHighlightBuffer* buffer, QObject* parent)
    : QObject(parent), m_buffer(buffer)
{
    connect(buffer, &ChannelHighlightBuffer::bufferChanged, this,
            &ChannelHighlighter::onBufferChanged);
    connect(buffer, &ChannelHighlightBuffer::bufferCleared, this,
            &ChannelHighlighter::onBufferCleared);
}

void ChannelHighlighter::setNodeKey(const NodeKey& key)
{
    if (key == m_nodeKey)
        return;
    if (m_active)
        clearAllHighlights();
    m_nodeKey = key;
    if (m_active)
        highlightAll();
}

void ChannelHighlighter::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    clearAllHighlights();
    if (active)
        highlightAll();
    emit activeChanged(active);
}

void ChannelHighlighter::highlightAll()
{
    for (unsigned address = 0; address < m_buffer->size(); ++address) {
        if (m_buffer->isHighlighted(address))
            highlightAddress(address, true);
    }
}

void ChannelHighlighter::onBufferChanged(unsigned address, bool on)
{
    // Clearing the last bit is left to `bufferCleared`, which releases the whole node.
    if (m_active && m_buffer->any())
        highlightAddress(address, on);
}

void ChannelHighlighter::onBufferCleared()
{
    if (m_active)
        clearAllHighlights();
}
