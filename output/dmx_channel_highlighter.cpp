#include "output/dmx_channel_highlighter.h"

#include "output/dmx_channel_highlight_buffer.h"
#include "output/live_output_node_access.h"

DmxChannelHighlighter::DmxChannelHighlighter(DmxChannelHighlightBuffer* buffer,
                                             LiveOutputNodeAccess* nodes, QObject* parent)
    : QObject(parent), m_buffer(buffer), m_nodes(nodes), m_timer(this)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(repeatInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_active)
            sendFrame();
    });
    connect(buffer, &DmxChannelHighlightBuffer::bufferChanged, this, [this] {
        if (m_active)
            sendFrame();
    });
}

void DmxChannelHighlighter::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        sendFrame();
        return;
    }
    m_timer.stop();
    LiveOutputFrame released = m_buffer->frame();
    released.fillMask(false);
    m_nodes->sendLiveFrame(m_nodeKey, released);
}

void DmxChannelHighlighter::sendFrame()
{
    m_nodes->sendLiveFrame(m_nodeKey, m_buffer->frame());
    m_timer.start();
}
