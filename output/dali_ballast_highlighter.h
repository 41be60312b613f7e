// DaliBallastHighlighter: the channel highlighter of a DALI line. Its addresses are the 64
// short addresses of the line (higher addresses of a wider buffer are ignored); a highlighted
// ballast is driven to full level, a released one to 0, through DALI commands queued on the
// controller connection, which paces their sending.
#pragma once

#include "output/channel_highlighter.h"

#include <cstdint>

class LiveOutputNodeAccess;

class DaliBallastHighlighter : public ChannelHighlighter
{
    Q_OBJECT

public:
    static constexpr std::uint16_t defaultLineKey = 356;
    // DALI command kinds of the queued requests.
    static constexpr int shortAddressKind = 1;
    static constexpr int broadcastKind = 3;
    static constexpr std::uint8_t fullLevel = 254;
    // Short addresses of one line: 0 to 63.
    static constexpr unsigned addressCount = 64;

    // Neither the buffer nor the node access is owned; both must outlive the highlighter.
    DaliBallastHighlighter(ChannelHighlightBuffer* buffer, LiveOutputNodeAccess* nodes,
                           QObject* parent = nullptr);

    std::uint16_t lineKey() const { return m_lineKey; }
    int lineIndex() const { return m_lineIndex; }
    std::uint8_t commandOptions() const { return m_options; }

    // The line later commands go to; sends nothing by itself.
    void setDaliLine(std::uint16_t lineKey, int lineIndex);

protected:
    void highlightAddress(unsigned address, bool on) override;
    void clearAllHighlights() override;

private:
    LiveOutputNodeAccess* m_nodes;
    std::uint16_t m_lineKey = defaultLineKey;
    int m_lineIndex = 0;
    std::uint8_t m_options;
};
