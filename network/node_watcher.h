// The user interface's handle on one controller or remote device: it follows one node by its
// key and tells its users, by `nodeChanged`, that what they show of that node may have changed.
// It keeps the node's display settings as last known; a new key starts them from zero. Editors
// of a node's settings derive from it and drop their open edit in `onNodeKeyChanged`, which runs
// whenever the watcher stops following a node. Main thread only.
#pragma once

#include "network/display_settings.h"

#include "model/node_key.h"

#include <QObject>

class NodeWatcher : public QObject
{
    Q_OBJECT

public:
    // Follows no node (the empty key).
    NodeWatcher();
    ~NodeWatcher() override;

    // A key equal to the current one changes nothing. Otherwise the key is stored, the cached
    // settings restart, `onNodeKeyChanged` runs, then `nodeKeyChanged` and `nodeChanged` are
    // emitted.
    void setNodeKey(const NodeKey& key);
    const NodeKey& nodeKey() const { return m_key; }

    // The node's display settings as last reported or set.
    const DisplaySettings& displaySettings() const { return m_displaySettings; }

signals:
    void nodeKeyChanged(NodeKey key);
    void nodeChanged();

protected:
    // Runs after the key changed, before the signals; does nothing here.
    virtual void onNodeKeyChanged();
    // Records settings that the node has accepted.
    void storeDisplaySettings(const DisplaySettings& settings) { m_displaySettings = settings; }

private:
    NodeKey m_key;
    DisplaySettings m_displaySettings;
};
