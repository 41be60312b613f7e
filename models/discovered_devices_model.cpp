#include "models/discovered_devices_model.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/node_controller_access.h"

#include "protocols/device_types.h"

namespace {

constexpr std::uint32_t unconfiguredFlag = 0x1;
constexpr std::uint32_t firmwareReloadFlag = 0x2;
constexpr std::uint32_t securityUninitialisedFlag = 0x200;

void registerDiscoveredDeviceTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<SoftwareVersion>("SoftwareVersion");
        qRegisterMetaType<Cloud::DeviceStatus>("Cloud::DeviceStatus");
        return true;
    }();
    (void)registered;
}

} // namespace

DiscoveredDevicesModel::DiscoveredDevicesModel(NodeControllerAccess& nodes,
                                               const CloudFacadeAccess* cloud)
    : m_nodes(nodes), m_cloud(cloud)
{
    registerDiscoveredDeviceTypes();
    connect(&nodes, &NodeControllerAccess::nodeFound, this,
            [this](NodeKey key) { onNodeFound(key); });
    connect(&nodes, &NodeControllerAccess::nodeLost, this,
            [this](NodeKey key) { onNodeLost(key); });
    connect(&nodes, &NodeControllerAccess::nodeConfigChanged, this,
            [this](NodeKey key) { onNodeConfigChanged(key); });
}

bool DiscoveredDevicesModel::isListedType(std::uint8_t type)
{
    return type == 7 || (type >= 111 && type <= 115);
}

int DiscoveredDevicesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int DiscoveredDevicesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

int DiscoveredDevicesModel::rowOf(const NodeKey& key) const
{
    for (std::size_t row = 0; row < m_records.size(); ++row)
        if (m_records[row].key == key)
            return static_cast<int>(row);
    return -1;
}

void DiscoveredDevicesModel::refresh(Record& record) const
{
    const NodeInfo info = m_nodes.getNodeInfo(record.key);
    record.variant = info.variant;
    record.dial = info.wheel;
    record.address = info.reachAddress;
    record.version =
        SoftwareVersion(info.version[0], info.version[1], info.version[2], info.version[3]);
    record.flags = info.flags;
    record.cloudStatus = Cloud::DeviceStatus();
    if (!DeviceTypes::isController(record.key.deviceType))
        return;
    record.patchCapacity = info.patchCapacity;
    record.projectUuid = info.status.projectUuid;
    record.projectName = info.status.projectText;
    record.cloudStatus = info.remoteSiteStatus();
    if (!info.remoteDeviceId.isEmpty()) {
        record.remoteName = info.remoteSiteText;
        record.remoteSiteName = m_cloud ? m_cloud->remoteSiteName(info.remoteSiteName)
                                        : CloudFacadeAccess::unnamedSiteText();
    } else {
        record.remoteName.clear();
        record.remoteSiteName.clear();
    }
}

void DiscoveredDevicesModel::onNodeFound(const NodeKey& key)
{
    if (!isListedType(key.deviceType) || rowOf(key) >= 0)
        return;
    Record record;
    record.key = key;
    refresh(record);
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_records.push_back(std::move(record));
    endInsertRows();
}

void DiscoveredDevicesModel::onNodeLost(const NodeKey& key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_records.erase(m_records.begin() + row);
    endRemoveRows();
}

void DiscoveredDevicesModel::onNodeConfigChanged(const NodeKey& key)
{
    if (!isListedType(key.deviceType)) {
        onNodeLost(key);
        return;
    }
    const int row = rowOf(key);
    if (row < 0)
        return;
    refresh(m_records[static_cast<std::size_t>(row)]);
    emit dataChanged(index(row, 0), index(row, columns - 1), {});
}

QVariant DiscoveredDevicesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Record& record = m_records[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return displayData(record, index.column());
    case Qt::EditRole:
        return editData(record, index.column());
    case ReachableRole:
        return !record.address.ip().isNull() ||
               record.cloudStatus.testFlag(Cloud::DeviceStatusFlag::RemoteOnline);
    case ConfiguredRole:
        return (record.flags & unconfiguredFlag) == 0;
    case FirmwareInOrderRole:
        return (record.flags & firmwareReloadFlag) == 0;
    case SecurityInitialisedRole:
        return (record.flags & securityUninitialisedFlag) == 0;
    case CloudStatusRole:
        return QVariant::fromValue(record.cloudStatus);
    default:
        return QVariant();
    }
}

QVariant DiscoveredDevicesModel::displayData(const Record& record, int column) const
{
    switch (column) {
    case 0:
        if (!record.remoteName.isEmpty())
            return QStringLiteral("%1 (%2)").arg(record.remoteName, record.key.serial);
        return deviceTypeNameWithSuffix(record.key.serial, record.key.deviceType,
                                        static_cast<std::uint8_t>(record.variant));
    case 1:
        return QString::number(record.dial);
    case 2:
        return SoftwareVersion::toString(record.version);
    case 3:
        return record.address.ip().toString();
    case 4:
        return QString::number(record.patchCapacity);
    case 5:
        return record.projectUuid.toString();
    case 6:
        return record.projectName;
    default:
        return record.remoteSiteName;
    }
}

QVariant DiscoveredDevicesModel::editData(const Record& record, int column) const
{
    switch (column) {
    case 0:
        return QVariant::fromValue(record.key);
    case 1:
        return record.dial;
    case 2:
        return QVariant::fromValue(record.version);
    case 3:
        return record.address.ip().toIPv4Address();
    case 4:
        return record.patchCapacity;
    case 5:
        if (!DeviceTypes::isController(record.key.deviceType))
            return QVariant();
        return record.projectUuid;
    case 6:
        return record.projectName;
    default:
        return record.remoteSiteName;
    }
}
