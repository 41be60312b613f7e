#include "network/node_beacon_service.h"

#include "network/node_beacon.h"
#include "network/node_controller.h"

NodeBeaconService::NodeBeaconService(NodeController& controller,
                                     NodeBeaconController& beaconController)
    : m_controller(&controller), m_beacon(new NodeBeacon(beaconController, this))
{
    connect(m_beacon, &NodeBeacon::nodeBeaconChanged, this, &NodeBeaconAccess::nodeBeaconChanged);
    connect(&controller, &NodeController::nodeFound, this, &NodeBeaconAccess::nodeFound);
    connect(&controller, &NodeController::nodeLost, this, &NodeBeaconAccess::nodeLost);
    connect(&controller, &NodeController::nodeConfigChanged, this,
            &NodeBeaconAccess::nodeConfigChanged);
}

NodeBeaconService::~NodeBeaconService() = default;

std::vector<NodeKey> NodeBeaconService::findNodesByType(std::uint8_t deviceType,
                                                        std::uint8_t number) const
{
    std::vector<NodeKey> keys;
    if (!m_controller)
        return keys;
    for (const auto& [serial, record] : m_controller->findNodesByType(deviceType, number))
        keys.emplace_back(deviceType, serial);
    return keys;
}

NodeBeaconAccess::NodeReach NodeBeaconService::getNodeInfo(const NodeKey& key) const
{
    const NodeInfo record = m_controller ? m_controller->getNodeInfo(key) : NodeInfo();
    NodeReach reach;
    reach.local = !record.reachAddress.ip().isNull();
    reach.remoteSite = record.isOnlineAtRemoteSite();
    return reach;
}

void NodeBeaconService::setBeacon(const NodeKey& key, bool on)
{
    if (m_controller)
        m_beacon->setBeacon(key, on);
}

QObject* NodeBeaconService::object()
{
    return this;
}
