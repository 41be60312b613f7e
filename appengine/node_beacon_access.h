// What the selected-node beacon needs of the controller connections: the nodes discovered for a
// device type, how a node is reachable, switching a node's identify beacon, and the signals of
// discovery and of beacon changes. The controller connections implement it over their node
// beacon and node controller; tests hand in a recorder.
#pragma once

#include "model/node_key.h"

#include <QObject>

#include <cstdint>
#include <vector>

class NodeBeaconAccess : public QObject
{
    Q_OBJECT

public:
    // How a node is reachable: on the local network (found by discovery), through the remote
    // site, or not at all.
    struct NodeReach
    {
        bool local = false;
        bool remoteSite = false;

        bool isOnline() const { return local || remoteSite; }
    };

    using QObject::QObject;

    // The keys of every known node of that device type and second identification byte.
    virtual std::vector<NodeKey> findNodesByType(std::uint8_t deviceType,
                                                 std::uint8_t number) const = 0;
    // Unreachable for a key no node record is kept for.
    virtual NodeReach getNodeInfo(const NodeKey& key) const = 0;
    // Switches the node's identify beacon; at most one node beacons at a time. Every change made
    // is reported by nodeBeaconChanged, a request that changes nothing by nothing.
    virtual void setBeacon(const NodeKey& key, bool on) = 0;

signals:
    void nodeBeaconChanged(NodeKey key, bool on);
    void nodeFound(NodeKey key);
    void nodeLost(NodeKey key);
    void nodeConfigChanged(NodeKey key);
};
