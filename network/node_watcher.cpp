#include "network/node_watcher.h"

NodeWatcher::NodeWatcher() = default;

NodeWatcher::~NodeWatcher() = default;

void NodeWatcher::setNodeKey(const NodeKey& key)
{
    if (key == m_key)
        return;
    m_key = key;
    // Nothing known of the settings of the node now followed.
    m_displaySettings = DisplaySettings();
    onNodeKeyChanged();
    emit nodeKeyChanged(m_key);
    emit nodeChanged();
}

void NodeWatcher::onNodeKeyChanged() {}
