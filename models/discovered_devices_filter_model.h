// One page's view of the discovered devices: only the chosen device types, optionally only one
// rotary-dial position and, when asked, without the nodes that carry flag 0x100; sorted by the
// device name. Pages make one over the engine's DiscoveredDevicesModel and drop it with the page.
#pragma once

#include "model/node_key.h"

#include <QSortFilterProxyModel>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <vector>

class NodeControllerAccess;

class DiscoveredDevicesFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr std::size_t typeBits = 119;

    explicit DiscoveredDevicesFilterModel(NodeControllerAccess& nodes, QObject* parent = nullptr);

    // Types above 118 are ignored.
    void setDeviceTypes(const std::vector<std::uint8_t>& types);
    void setDialFilter(unsigned value);
    void setIncludeFlaggedNodes(bool include);

    bool isNodeAcceptable(const NodeKey& key) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool hasDeviceTypes() const { return m_deviceTypes.any(); }
    bool isTypeListed(std::uint8_t type) const;

private:
    NodeControllerAccess& m_nodes;
    boost::dynamic_bitset<> m_deviceTypes;
    unsigned m_dialFilter = 0;
    bool m_dialFilterEnabled = false;
    bool m_includeFlaggedNodes = true;
};
