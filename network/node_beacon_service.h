// The identify beacon of the controller connections as the application engine's member 70: the
// selected-node beacon asks it for the nodes of a device type and how each is reachable, and
// switches beacons through it. It owns the node beacon, which drives the node controller's
// selection and identify request, and forwards the controller's discovery signals. Once the
// node controller is gone it knows no nodes and switches nothing.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/node_beacon_access.h"

#include <QPointer>

class NodeBeacon;
class NodeBeaconController;
class NodeController;

class NodeBeaconService : public NodeBeaconAccess, public EngineService
{
    Q_OBJECT

public:
    static constexpr int member = 70;

    NodeBeaconService(NodeController& controller, NodeBeaconController& beaconController);
    ~NodeBeaconService() override;

    std::vector<NodeKey> findNodesByType(std::uint8_t deviceType,
                                         std::uint8_t number) const override;
    // Local: the node has a reach address; remote site: it has a remote-site id and the site
    // reports it online or it is connected to the site itself.
    NodeReach getNodeInfo(const NodeKey& key) const override;
    void setBeacon(const NodeKey& key, bool on) override;

    NodeBeacon& beacon() { return *m_beacon; }
    QObject* object() override;

private:
    // The engine frees the node controller's member first.
    QPointer<NodeController> m_controller;
    NodeBeacon* m_beacon = nullptr;
};
