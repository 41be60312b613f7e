#include "network/node_beacon.h"

NodeBeacon::NodeBeacon(NodeBeaconController& controller, QObject* parent)
    : QObject(parent), m_controller(controller)
{
}

NodeBeacon::~NodeBeacon() = default;

void NodeBeacon::switchBeacon(const NodeKey& key, bool on)
{
    m_controller.setBeacon(on);
    emit nodeBeaconChanged(key, on);
}

void NodeBeacon::setBeacon(const NodeKey& key, bool on)
{
    const NodeKey lit = m_controller.beaconNode();
    const bool litHere = !lit.isEmpty() && lit == key;
    // Putting out a node that is not lit would otherwise still move the selection.
    if (!on && !litHere)
        return;
    const NodeKey selected = m_controller.selectedNode();
    if (key == selected) {
        if (on != litHere)
            switchBeacon(key, on);
        return;
    }
    if (!lit.isEmpty() && lit == selected)
        switchBeacon(selected, false);
    m_controller.setSelectedNode(key);
    if (on && !key.isEmpty())
        switchBeacon(key, true);
}

void NodeBeacon::clear()
{
    const NodeKey lit = m_controller.beaconNode();
    if (!lit.isEmpty())
        switchBeacon(lit, false);
}

bool NodeBeacon::isBeaconOn(const NodeKey& key) const
{
    return m_controller.beaconNode() == key;
}

void NodeBeacon::setSelectedBeacon(const NodeKey& key, bool on)
{
    switchBeacon(key, on);
}
