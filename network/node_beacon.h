// Lights the identify beacon of one node on the network at a time, so that the user can find
// the physical device, and tells the user interface which node blinks. The beacon always
// belongs to the controller's selected node: lighting another node first puts out the
// selected node's beacon and selects the new one. The engine owns it; the selected-node beacon
// and the device wizards call it. Main thread only.
#pragma once

#include "network/node_beacon_controller.h"

#include "model/node_key.h"

#include <QObject>

class NodeBeacon : public QObject
{
    Q_OBJECT

public:
    explicit NodeBeacon(NodeBeaconController& controller, QObject* parent = nullptr);
    ~NodeBeacon() override;

    // Switches the node's beacon on or off. A request that matches the node's state, and a
    // request to put out a node that is not lit, change nothing. Another node than the selected
    // one becomes the selection after the lit one is put out; the empty key with on clears the
    // selection and lights nothing.
    void setBeacon(const NodeKey& key, bool on);
    // Puts out the lit beacon, if any.
    void clear();
    bool isBeaconOn(const NodeKey& key) const;
    // Switches the selected node's beacon without comparing anything.
    void setSelectedBeacon(const NodeKey& key, bool on);

signals:
    void nodeBeaconChanged(NodeKey nodeKey, bool on);

private:
    void switchBeacon(const NodeKey& key, bool on);

    NodeBeaconController& m_controller;
};
