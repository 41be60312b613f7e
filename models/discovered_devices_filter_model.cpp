#include "models/discovered_devices_filter_model.h"

#include "appengine/node_controller_access.h"

namespace {

constexpr std::uint32_t flaggedNodeFlag = 0x100;

} // namespace

DiscoveredDevicesFilterModel::DiscoveredDevicesFilterModel(NodeControllerAccess& nodes,
                                                           QObject* parent)
    : QSortFilterProxyModel(parent), m_nodes(nodes)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void DiscoveredDevicesFilterModel::setDeviceTypes(const std::vector<std::uint8_t>& types)
{
    boost::dynamic_bitset<> bits(typeBits);
    for (std::uint8_t type : types)
        if (type < typeBits)
            bits.set(type);
    if (bits == m_deviceTypes)
        return;
    m_deviceTypes = std::move(bits);
    invalidateFilter();
}

void DiscoveredDevicesFilterModel::setDialFilter(unsigned value)
{
    if (m_dialFilterEnabled && m_dialFilter == value)
        return;
    m_dialFilter = value;
    m_dialFilterEnabled = true;
    invalidateFilter();
}

void DiscoveredDevicesFilterModel::setIncludeFlaggedNodes(bool include)
{
    m_includeFlaggedNodes = include;
    invalidateFilter();
}

bool DiscoveredDevicesFilterModel::isNodeAcceptable(const NodeKey& key) const
{
    return m_includeFlaggedNodes || (m_nodes.getNodeInfo(key).flags & flaggedNodeFlag) == 0;
}

bool DiscoveredDevicesFilterModel::isTypeListed(std::uint8_t type) const
{
    return type < m_deviceTypes.size() && m_deviceTypes.test(type);
}

bool DiscoveredDevicesFilterModel::filterAcceptsRow(int sourceRow,
                                                    const QModelIndex& sourceParent) const
{
    if (!hasDeviceTypes() && m_includeFlaggedNodes && !m_dialFilterEnabled)
        return true;
    const QAbstractItemModel* source = sourceModel();
    const NodeKey key =
        NodeKey::fromVariant(source->index(sourceRow, 0, sourceParent).data(Qt::EditRole));
    if (!hasDeviceTypes() || !isTypeListed(key.deviceType))
        return false;
    if (m_dialFilterEnabled &&
        source->index(sourceRow, 1, sourceParent).data(Qt::EditRole).toUInt() != m_dialFilter)
        return false;
    return isNodeAcceptable(key);
}
