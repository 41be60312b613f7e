// The user interface's handle on one controller or remote device: it follows one node by its
// key and tells its users, by `nodeChanged`, that what they show of that node may have changed.
// It keeps the node's display settings as last known; a new key starts them from zero. Editors
// of a node's settings derive from it and drop their open edit in `onNodeKeyChanged`, which runs
// whenever the watcher stops following a node. It reads the node's record through a source of
// callables (the engine's node controller fills it), keeps a copy of the watched node's record
// and answers the user interface's questions from that copy. Main thread only.
#pragma once

#include "network/display_settings.h"

#include "model/node_info.h"
#include "model/node_key.h"
#include "model/security_groups.h"

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class NodeWatcher : public QObject
{
    Q_OBJECT

public:
    // A user account of the node's user database: name and permission groups.
    using User = std::pair<QString, SecurityGroups>;

    // Where the watcher reads a node: its record (the default record for an unknown key),
    // whether a record is kept, whether the session is authenticated, and whether the node's
    // overrides were downloaded and applied, and the node's user database. An empty callable
    // answers the default record, false or no users.
    struct Source
    {
        std::function<NodeInfo(const NodeKey&)> record;
        std::function<bool(const NodeKey&)> known;
        std::function<bool(const NodeKey&)> authenticated;
        std::function<bool(const NodeKey&)> overridesApplied;
        std::function<std::vector<User>(const NodeKey&)> users;
    };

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

    // Replaces the source and reads the watched node again (emits `nodeChanged`).
    void setSource(Source source);
    // A node was found, connected, lost, reconfigured, authenticated or unauthenticated: the
    // watched one is read again and `nodeChanged` emitted; others change nothing.
    void onNodeEvent(const NodeKey& key);

    // A copy of the watched node's record; the default record without one.
    NodeInfo nodeInfo() const { return m_record; }
    // The device-type name of the watched node for its brand, then its serial in parentheses.
    QString displayNameWithSerial() const;
    bool hasRemoteSiteId() const;
    // The node holds overrides (status flag 0x10) for the given project, which it runs, and
    // they were not applied yet; false for the empty key or an unknown node.
    bool hasUnappliedOverrides(const QUuid& projectUuid) const;
    bool isAuthenticated() const;
    // Found on the local network.
    bool isLocal() const;
    // Local, or reachable through the remote site.
    bool isOnline() const;
    // Firmware and network both fit (record bits 0x2 and 0x1 clear); false without a record.
    bool isReady() const { return m_firmwareMatches && m_networkCorrect; }
    bool isTestPatternActive() const;
    // The project the node reports running (null for none) and its revision.
    QUuid projectUuid() const { return m_record.status.projectUuid; }
    std::uint32_t projectRevision() const { return m_record.status.projectRevision; }
    // The user accounts the node reports; non-zero means security is enabled.
    int userCount() const;
    // The watched node's user database, ordered by name; empty for the empty key.
    std::vector<User> userDatabase() const;

signals:
    void nodeKeyChanged(NodeKey key);
    void nodeChanged();

protected:
    // Runs after the key changed, before the signals; does nothing here.
    virtual void onNodeKeyChanged();
    // Records settings that the node has accepted.
    void storeDisplaySettings(const DisplaySettings& settings) { m_displaySettings = settings; }

private:
    void refreshRecord();

    NodeKey m_key;
    DisplaySettings m_displaySettings;
    Source m_source;
    NodeInfo m_record;
    bool m_known = false;
    bool m_firmwareMatches = false;
    bool m_networkCorrect = false;
};
