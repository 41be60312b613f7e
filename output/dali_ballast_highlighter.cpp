#include "output/dali_ballast_highlighter.h"

#include "output/live_output_node_access.h"
#include "protocols/dali_command_options.h"

DaliBallastHighlighter::DaliBallastHighlighter(ChannelHighlightBuffer* buffer,
                                               LiveOutputNodeAccess* nodes, QObject* parent)
    : ChannelHighlighter(buffer, parent), m_nodes(nodes), m_options(daliCommandOptions(0, true))
{
}

void DaliBallastHighlighter::setDaliLine(std::uint16_t lineKey, int lineIndex)
{
    m_lineKey = lineKey;
    m_lineIndex = lineIndex;
}

void DaliBallastHighlighter::highlightAddress(unsigned address, bool on)
{
    if (address >= addressCount)
        return;
    const QByteArray level(1, char(on ? fullLevel : 0));
    m_nodes->addPendingRequest(nodeKey(), m_lineKey, m_lineIndex, 0, shortAddressKind,
                               std::uint8_t(address), level, m_options);
}

void DaliBallastHighlighter::clearAllHighlights()
{
    m_nodes->removePendingRequests(nodeKey(), m_lineKey, m_lineIndex);
    m_nodes->addPendingRequest(nodeKey(), m_lineKey, m_lineIndex, 0, broadcastKind, 0,
                               QByteArray(1, '\0'), m_options);
}
