// The user interface's handle on one controller or remote device: it follows one node by its
// key and tells its users, by `nodeChanged`, that what they show of that node may have changed.
// Pages, helper models and property models own one, point it at a node and ask it plain
// questions instead of talking to the node controller. It reads the node through a source of
// callables, which the constructor on a node controller fills (the engine's binding fills it
// from the controller connections' seam). Some answers are live (the record is read afresh);
// others come from the copy `refresh` keeps: the node's status, the network settings derived
// from it, the display settings, and whether firmware and network fit. Editors of a node's
// settings derive from it and drop their open edit in `onNodeKeyChanged`. Main thread only.
#pragma once

#include "network/display_settings.h"

#include "model/node_info.h"
#include "model/node_key.h"
#include "model/node_network_settings.h"
#include "model/security_groups.h"

#include "zelkor_core/software_version.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class NodeController;

class NodeWatcher : public QObject
{
    Q_OBJECT

public:
    // A user account of the node's user database: name and permission groups.
    using User = std::pair<QString, SecurityGroups>;

    // Where the watcher reads a node: its record (the default record for an unknown key),
    // whether a record is kept, whether the session is authenticated, whether the node's
    // overrides were applied (it is marked), the node's user database, whether its session is
    // ready, whether it has a user of a name, and whether the login is that user's. An empty
    // callable answers the default record, false or no users.
    struct Source
    {
        std::function<NodeInfo(const NodeKey&)> record;
        std::function<bool(const NodeKey&)> known;
        std::function<bool(const NodeKey&)> authenticated;
        std::function<bool(const NodeKey&)> overridesApplied;
        std::function<std::vector<User>(const NodeKey&)> users;
        std::function<bool(const NodeKey&)> isConnected;
        std::function<bool(const NodeKey&, const QString&)> hasUser;
        std::function<bool(const NodeKey&, const QString&)> isLoggedInAs;
        std::function<QString(const NodeKey&)> loggedInUserName;
    };

    // Follows no node (the empty key) and reads nothing until a source is set.
    NodeWatcher();
    // Reads the controller's node table and follows its found, connected, lost, reconfigured
    // (read again) and authentication (signal only) notifications.
    explicit NodeWatcher(NodeController* controller);
    ~NodeWatcher() override;

    // The source that reads the controller's node table; answers defaults once it is gone.
    static Source controllerSource(NodeController* controller);

    // A key equal to the current one changes nothing. Otherwise the key is stored, `refresh`
    // runs, `onNodeKeyChanged` runs, then `nodeKeyChanged` and `nodeChanged` are emitted.
    void setNodeKey(const NodeKey& key);
    const NodeKey& nodeKey() const { return m_key; }

    // Replaces the source and reads the watched node again (emits `nodeChanged`).
    void setSource(Source source);
    // A node was found, connected, lost or reconfigured: the watched one is read again and
    // `nodeChanged` emitted; others change nothing.
    void onNodeEvent(const NodeKey& key);
    // A node's login changed: for the watched one `nodeChanged` only, nothing is read again.
    void onNodeAuthenticationEvent(const NodeKey& key);

    // ---- Live answers: the record is read afresh ----
    NodeInfo nodeInfo() const;
    // The record has a reach address (the node is on a local network).
    bool isLocal() const;
    bool hasRemoteSiteId() const;
    // Local, or known through the remote site and reported online there.
    bool isOnline() const;
    // Security initialised (record flag 0x200 clear); without a local address it also needs a
    // remote-site id.
    bool isUsable() const;
    // Uploading or downloading (record flags 0x10, 0x20).
    bool isTransferring() const;
    bool isConnected() const;
    bool isAuthenticated() const;
    bool hasUser(const QString& name) const;
    bool isLoggedInUser(const QString& name) const;
    // The user name of the node's authenticated session; empty when it is not logged in.
    QString loggedInUserName() const;
    QString remoteSiteName() const;
    // Bit 0 of the record's remote state.
    bool hasRemoteUploadPermission() const;
    // The record's variant when the node is local or has a remote-site id, else 0.
    std::uint8_t brand() const;
    QString typeDisplayName() const;
    // The type display name, then the serial in parentheses.
    QString displayNameWithSerial() const;
    // The record's four version bytes.
    SoftwareVersion firmwareVersion() const;

    // ---- Answers from the copy of the last refresh ----
    bool hasMatchingFirmware() const { return m_firmwareMatches; }
    bool isOnCorrectNetwork() const { return m_onCorrectNetwork; }
    // Firmware and network both fit; false without a record.
    bool isReady() const { return m_firmwareMatches && m_onCorrectNetwork; }
    bool isRunningTestPattern() const { return m_status.testPattern != 0; }
    bool isTestPatternActive() const { return isRunningTestPattern(); }
    // The node runs that project (status flag 0x100000, the same non-null UUID) and its
    // overrides were not applied; false for the empty key.
    bool isRunningProject(const QUuid& id) const;
    // The node holds overrides (`NodeStatus::holdsOverridesFlag` in its second status byte)
    // for the given project, which it runs, and they were not applied yet; false for the empty
    // key or an unknown node.
    bool hasUnappliedOverrides(const QUuid& projectUuid) const;
    // The project the node reports running (null for none) and its revision.
    QUuid projectUuid() const { return m_status.projectUuid; }
    std::uint32_t projectRevision() const { return m_status.projectRevision; }
    // The user accounts the node reports; non-zero means security is enabled.
    int userCount() const { return int(m_status.userAccounts.size()); }
    // Accounts with the Admin bit (0x4).
    unsigned adminCount() const;
    // The rights word of the account; 0 without one.
    std::uint32_t userPermissions(const QString& name) const;
    bool isAdmin(const QString& name) const;
    std::uint32_t guestPermissions() const { return m_status.guestRights; }
    // The watched node's user database, ordered by name; empty for the empty key.
    std::vector<User> userDatabase() const;
    const NodeNetworkSettings& networkSettings() const { return m_networkSettings; }
    // The node's display settings as last reported or set.
    const DisplaySettings& displaySettings() const { return m_displaySettings; }
    // The internal storage as the last status gave it: the status byte (0 normal, 1 media
    // missing, 2 read-only, 3 corrupt) and the capacity in bytes.
    std::uint8_t storageStatus() const { return m_status.firstStatusByte; }
    std::uint64_t storageCapacity() const { return m_status.firstStatusValue; }
    // The node's offset from UTC in minutes, as its last status gave it.
    std::int16_t utcOffsetMinutes() const { return m_status.utcOffsetMinutes; }

    // ---- The node's clock (live) ----
    // The node has reported its status, so its clock is its own, not the record's default.
    bool hasReportedStatus() const;
    // The absolute difference between the node's clock now and this computer's UTC time is at
    // most the tolerance in seconds.
    bool isClockInSync(std::int64_t toleranceSeconds) const;
    QDateTime nodeLocalTime() const;
    // The time moved by the node's UTC offset.
    QDateTime toNodeLocalTime(const QDateTime& time) const;
    QString nodeLocalTimeText() const;
    // This computer's clock shown in the node's zone.
    QString localClockAsNodeTimeText() const;
    // Short date, a blank, the time in `timeFormat`, then the node's zone in parentheses
    // ("GMT", "GMT+1.5", "GMT-5").
    QString formatNodeTime(const QDateTime& time) const;

    // The system locale's long time format without its zone ("t"), trimmed.
    static QString timeFormat();
    static QString formatDate(const QDate& date);
    static QString formatTime(const QTime& time);

signals:
    void nodeKeyChanged(NodeKey key);
    void nodeChanged();

protected:
    // Runs after the key changed, before the signals; does nothing here.
    virtual void onNodeKeyChanged();
    // Records settings that the node has accepted.
    void storeDisplaySettings(const DisplaySettings& settings) { m_displaySettings = settings; }
    // Records network settings that the node has accepted.
    void storeNetworkSettings(const NodeNetworkSettings& settings) { m_networkSettings = settings; }
    // Reads the watched node's record into the copy.
    void refresh();

private:
    NodeInfo liveRecord() const;
    // The node's clock now as UTC, from a record.
    static QDateTime nodeClock(const NodeInfo& record);

    NodeKey m_key;
    Source m_source;
    bool m_firmwareMatches = false;
    bool m_onCorrectNetwork = false;
    // The record had a local address or a remote-site id at the last refresh.
    bool m_present = false;
    NodeStatus m_status;
    NodeNetworkSettings m_networkSettings;
    DisplaySettings m_displaySettings;
};
