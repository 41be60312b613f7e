// A node table for the watcher's tests: records by key, login marks, applied-override marks and
// the logged-in user, answered through a watcher source; and record builders for local and
// remote-site nodes.
#pragma once

#include "network/node_watcher.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>

#include <map>
#include <set>

namespace NodeTableTesting {

struct NodeTableDouble
{
    std::map<NodeKey, NodeInfo> records;
    std::set<NodeKey> authenticated;
    std::set<NodeKey> marked;
    std::set<NodeKey> connected;
    std::map<NodeKey, QString> loggedInAs;
    int reads = 0;

    NodeWatcher::Source source()
    {
        NodeWatcher::Source source;
        source.record = [this](const NodeKey& key) {
            ++reads;
            const auto found = records.find(key);
            return found == records.end() ? NodeInfo() : found->second;
        };
        source.known = [this](const NodeKey& key) { return records.count(key) != 0; };
        source.authenticated = [this](const NodeKey& key) { return authenticated.count(key) != 0; };
        source.overridesApplied = [this](const NodeKey& key) { return marked.count(key) != 0; };
        source.isConnected = [this](const NodeKey& key) { return connected.count(key) != 0; };
        source.hasUser = [this](const NodeKey& key, const QString& name) {
            const auto found = records.find(key);
            return found != records.end() && found->second.status.userAccounts.count(name) != 0;
        };
        source.isLoggedInAs = [this](const NodeKey& key, const QString& name) {
            const auto found = loggedInAs.find(key);
            return authenticated.count(key) != 0 && found != loggedInAs.end() &&
                   found->second == name;
        };
        return source;
    }
};

inline QNetworkAddressEntry addressEntry(const char* ip, const char* netmask = "255.0.0.0")
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(ip)));
    entry.setNetmask(QHostAddress(QString::fromLatin1(netmask)));
    return entry;
}

// A controller found on the local network at 10.0.0.5, security initialised.
inline NodeInfo localNode()
{
    NodeInfo info;
    info.deviceType = 7;
    info.reachAddress = addressEntry("10.0.0.5");
    info.nodeAddress = addressEntry("10.0.0.5", "255.255.0.0");
    return info;
}

// A controller known only through the remote site.
inline NodeInfo remoteNode()
{
    NodeInfo info;
    info.deviceType = 7;
    info.remoteDeviceId = QStringLiteral("device-17");
    return info;
}

} // namespace NodeTableTesting
