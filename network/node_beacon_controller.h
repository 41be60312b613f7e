// What the identify beacon needs of the node controller: its selected node, the node whose
// beacon is lit, and the two calls that change them. The node controller of the controller
// connections implements it; the beacon's tests hand in a recording double.
#pragma once

#include "model/node_key.h"

class NodeBeaconController
{
public:
    virtual ~NodeBeaconController();

    // The empty key when no node is selected.
    virtual NodeKey selectedNode() const = 0;
    // The node whose beacon is lit; the empty key when none is.
    virtual NodeKey beaconNode() const = 0;
    virtual void setSelectedNode(const NodeKey& key) = 0;
    // Sends the beacon request for the selected node and records the lit node (the empty key
    // when off); nothing when no node is selected.
    virtual void setBeacon(bool on) = 0;
};
