// The node watcher through which the configuration pages change a controller: it holds a
// pending copy of the node's network settings that the SNTP, advanced and network pages edit
// and then apply in one request, and forwards the requests that initialise a node's security,
// edit its user accounts and set its clock. The requests go through callables, which the
// constructor on a node controller fills with the controller's blocking requests (each waits
// for the node's answer in a nested event loop, so signals, this editor's own included, may
// arrive meanwhile). Following another node drops an open edit. Main thread only.
#pragma once

#include "network/node_watcher.h"

#include "model/node_network_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class NodeEditor : public NodeWatcher
{
    Q_OBJECT

public:
    // The node controller's requests, all for one key; result codes are 0 on success. An empty
    // callable sends nothing and answers 1 (false for the clock).
    struct Requests
    {
        std::function<int(const NodeKey&, const QString& userName, const QString& password)>
            initialiseSecurity;
        std::function<int(const NodeKey&, const QString& userName, std::uint32_t rights,
                          const QString& password)>
            createUser;
        std::function<int(const NodeKey&, const QString& userName)> deleteUser;
        std::function<int(const NodeKey&, const QString& userName,
                          const std::optional<QString>& newName,
                          const std::optional<std::uint32_t>& rights,
                          const std::optional<QByteArray>& passwordDigest)>
            modifyUser;
        std::function<int(const NodeKey&, std::uint32_t rights)> setGuestPermissions;
        // The digest a changed password is sent as (modifyUser).
        std::function<QByteArray(const QString& password)> passwordDigest;
        std::function<bool(const NodeKey&, const QDateTime&)> setClock;
        std::function<int(const NodeKey&, const NodeNetworkSettings&)> applyNetworkSettings;
    };

    // No source and no requests until they are set.
    NodeEditor();
    // Reads and requests through the controller.
    explicit NodeEditor(NodeController* controller);
    ~NodeEditor() override;

    static Requests controllerRequests(NodeController* controller);
    void setRequests(Requests requests) { m_requests = std::move(requests); }

    // ---- The network-settings edit ----
    // Starts (again) from the current settings.
    void beginEdit();
    NodeNetworkSettings& pendingSettings() { return m_pending; }
    const NodeNetworkSettings& pendingSettings() const { return m_pending; }
    // An edit is open and the pending settings differ from the current ones.
    bool isModified() const;
    // True at once, sending nothing, without an open edit or a change. Otherwise sends the
    // pending settings: a refusal returns false and keeps the edit open; on success they become
    // the current settings, the edit closes and `nodeChanged` is emitted.
    bool applyEdit();
    // Closes the edit; the pending copy stays as it is.
    void cancelEdit() { m_editing = false; }

    // ---- Forwarded requests ----
    // False, sending nothing, when the node's security is already initialised.
    bool initialiseSecurity(const QString& userName, const QString& password);
    int createUser(const QString& userName, std::uint32_t rights, const QString& password);
    void deleteUser(const QString& userName);
    int modifyUser(const QString& userName, const std::optional<QString>& newName,
                   const std::optional<std::uint32_t>& rights,
                   const std::optional<QByteArray>& passwordDigest);
    int setGuestPermissions(std::uint32_t rights);
    // The digest of a changed password with the controller's login salt; without the request,
    // with the setting's salt. Empty without a valid salt (modifyUser then sends nothing).
    QByteArray passwordDigest(const QString& password) const;
    bool setClock(const QDateTime& time);
    // This computer's UTC time moved by the node's UTC offset.
    bool setClockToNow();

protected:
    void onNodeKeyChanged() override;

private:
    Requests m_requests;
    NodeNetworkSettings m_pending;
    bool m_editing = false;
};
