// DmxChannelHighlighter: while active, sends the frame of a `DmxChannelHighlightBuffer` to one
// node at every change and again 500 ms after the last sending; deactivating sends the frame
// with an empty mask, which hands the universe back to the controller's own show.
#pragma once

#include "model/node_key.h"

#include <QObject>
#include <QTimer>

class DmxChannelHighlightBuffer;
class LiveOutputNodeAccess;

class DmxChannelHighlighter : public QObject
{
    Q_OBJECT

public:
    static constexpr int repeatInterval = 500;

    // Neither the buffer nor the node access is owned; both must outlive the highlighter.
    DmxChannelHighlighter(DmxChannelHighlightBuffer* buffer, LiveOutputNodeAccess* nodes,
                          QObject* parent = nullptr);

    const NodeKey& nodeKey() const { return m_nodeKey; }
    void setNodeKey(const NodeKey& key) { m_nodeKey = key; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // The single-shot repeat timer, restarted by every sending.
    const QTimer& repeatTimer() const { return m_timer; }

private:
    void sendFrame();

    DmxChannelHighlightBuffer* m_buffer;
    LiveOutputNodeAccess* m_nodes;
    NodeKey m_nodeKey;
    bool m_active = false;
    QTimer m_timer;
};
