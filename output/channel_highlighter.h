// ChannelHighlighter: drives the addresses set in a `ChannelHighlightBuffer` on one node while
// it is active. Subclasses say how one address is highlighted and how all highlighting is
// released on the node (the DALI ballast highlighter sends DALI commands).
#pragma once

#include "model/node_key.h"

#include <QObject>

class ChannelHighlightBuffer;

class ChannelHighlighter : public QObject
{
    Q_OBJECT

public:
    // The buffer is not owned and must outlive the highlighter.
    ChannelHighlighter(ChannelHighlightBuffer* buffer, QObject* parent = nullptr);

    ChannelHighlightBuffer* buffer() const { return m_buffer; }
    const NodeKey& nodeKey() const { return m_nodeKey; }
    bool isActive() const { return m_active; }

    // Moves the highlighting to another node: the old one is cleared, the new one gets every
    // set address, while active.
    void setNodeKey(const NodeKey& key);
    void setActive(bool active);

signals:
    void activeChanged(bool active);

protected:
    virtual void highlightAddress(unsigned address, bool on) = 0;
    virtual void clearAllHighlights() = 0;

private:
    void highlightAll();
    void onBufferChanged(unsigned address, bool on);
    void onBufferCleared();

    ChannelHighlightBuffer* m_buffer;
    NodeKey m_nodeKey;
    bool m_active = false;
};
