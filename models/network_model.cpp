#include "models/network_model.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/node_controller_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/util/product_constants.h"

#include "model/controller.h"
#include "model/node_key.h"
#include "model/object_display_names.h"
#include "model/remote_device.h"
#include "model/station.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "zelkor_core/containers/bitvector.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr Archive::ObjectId projectControllerId = 0;

bool isRemoteDeviceType(std::uint8_t type)
{
    return type >= 101 && type <= 118;
}

// Registers the two byte types once, on the first answer that carries one.
void registerHardwareTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<NetworkModel::HardwareType>("HardwareType");
        qRegisterMetaType<NetworkModel::HardwareVariant>("HardwareVariant");
        return true;
    }();
    (void)registered;
}

std::uint32_t boundStationOf(const RemoteDevice& device)
{
    return device.isGnvScreen() ? device.stationId() : NetworkModel::noObject;
}

} // namespace

NetworkModel::NetworkModel(TovikAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
    connectEngine();
}

// Members built after this one are connected when the first project is loaded.
void NetworkModel::connectEngine()
{
    if (!m_spaces && (m_spaces = engineSpaceMetaData(m_engine))) {
        connect(m_spaces, &SpaceMetaData::coloursChanged, this,
                &NetworkModel::emitSpaceColoursChanged);
        connect(m_spaces, &SpaceMetaData::orderChanged, this, &NetworkModel::emitOrderChanged);
    }
    if (!m_hover && (m_hover = engineItemUnderMouse(m_engine)))
        connect(m_hover, &ItemUnderMouse::changed, this,
                [this] { emitRoleChanged(UnderMouseRole); });
    if (!m_nodes && (m_nodes = engineNodeControllerAccess(m_engine))) {
        for (auto signal : {&NodeControllerAccess::nodeFound, &NodeControllerAccess::nodeLost,
                            &NodeControllerAccess::nodeConfigChanged})
            connect(m_nodes, signal, this, &NetworkModel::emitDisplayChanged);
    }
}

void NetworkModel::reload()
{
    connectEngine();
    beginResetModel();
    m_controllerId = projectControllerId;
    m_devices.clear();
    m_devices.reserve(Archive::objectCount(remoteDeviceArray));
    Archive::ObjectIterator<RemoteDevice> devices;
    while (devices.next())
        m_devices.push_back(Entry{devices.id(), boundStationOf(*devices.get())});
    endResetModel();
}

void NetworkModel::clear()
{
    beginResetModel();
    m_controllerId = noObject;
    m_devices.clear();
    endResetModel();
}

void NetworkModel::onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& change)
{
    removeRemoteDevices(change.removed);
    addRemoteDevices(change.added);
    if (!change.changed.empty())
        emitDisplayChanged();
}

void NetworkModel::addRemoteDevices(
    const std::vector<Archive::ConstObjectPtr<RemoteDevice>>& devices)
{
    std::vector<Entry> added;
    added.reserve(devices.size());
    for (const auto& device : devices)
        if (device)
            added.push_back(Entry{device.id(), boundStationOf(*device)});
    if (added.empty())
        return;
    const int first = int(m_devices.size()) + 1;
    beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
    m_devices.insert(m_devices.end(), added.begin(), added.end());
    endInsertRows();
}

void NetworkModel::removeRemoteDevices(
    const std::vector<Archive::ConstObjectPtr<RemoteDevice>>& devices)
{
    if (devices.empty() || m_devices.empty())
        return;
    bitvector positions(m_devices.size());
    for (const auto& device : devices)
        if (const auto at = findRemoteDevice(device.id()))
            positions.set(*at);
    std::size_t removedSoFar = 0;
    Zelkor::forEachRun(positions, [this, &removedSoFar](std::size_t first, std::size_t last) {
        first -= removedSoFar;
        last -= removedSoFar;
        beginRemoveRows(QModelIndex(), int(first) + 1, int(last) + 1);
        m_devices.erase(m_devices.begin() + std::ptrdiff_t(first),
                        m_devices.begin() + std::ptrdiff_t(last) + 1);
        endRemoveRows();
        removedSoFar += last - first + 1;
    });
}

void NetworkModel::emitDisplayChanged()
{
    emitRoleChanged(Qt::DisplayRole);
}

void NetworkModel::emitSpaceColoursChanged()
{
    emitRoleChanged(SpaceColourRole);
}

void NetworkModel::emitOrderChanged()
{
    emitRoleChanged(SpaceOrderRole);
}

void NetworkModel::emitRoleChanged(int role)
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {role});
}

QModelIndex NetworkModel::indexForObject(unsigned arrayId, unsigned objectId) const
{
    if (arrayId == remoteDeviceArray && m_controllerId != noObject) {
        if (const auto at = findRemoteDevice(objectId))
            return index(int(*at) + 1, 0);
    } else if (arrayId == controllerArray && m_controllerId != noObject &&
               objectId == m_controllerId) {
        return index(0, 0);
    }
    return QModelIndex();
}

std::optional<std::size_t> NetworkModel::findRemoteDevice(unsigned id) const
{
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                    [id](const Entry& entry) { return entry.deviceId == id; });
    if (found == m_devices.end())
        return std::nullopt;
    return std::size_t(found - m_devices.begin());
}

// A list: rows under the root only, so that model checks and proxies see no children.
int NetworkModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_controllerId == noObject)
        return 0;
    return int(m_devices.size()) + 1;
}

QVariant NetworkModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    registerHardwareTypes();
    return index.row() == 0 ? controllerData(role) : deviceData(m_devices[index.row() - 1], role);
}

QVariant NetworkModel::controllerData(int role) const
{
    const Archive::ConstObjectPtr<Controller> controller =
        Archive::ConstObjectPtr<Controller>::find(m_controllerId);
    const QString serial = controller ? controller->serialNumber(0) : QString();
    const NodeKey key(controllerDeviceType, serial);
    switch (role) {
    case Qt::DisplayRole:
        return ProductConstants::controllerProductName;
    case ArrayIdRole:
        return controllerArray;
    case ObjectIdRole:
        return QVariant::fromValue(unsigned(m_controllerId));
    case StationIdRole:
        return QVariant::fromValue(unsigned(noObject));
    case NodeKeyRole:
        return QVariant::fromValue(key);
    case HardwareVariantRole:
        return variantOf(key);
    case SerialNumberRole:
        return serial;
    case OnlineRole:
        return onlineOf(key, QVariant());
    case HardwareTypeRole:
        return QVariant::fromValue(HardwareType(controllerDeviceType));
    case UnderMouseRole:
        return false;
    default:
        return QVariant();
    }
}

QVariant NetworkModel::deviceData(const Entry& entry, int role) const
{
    const Archive::ConstObjectPtr<RemoteDevice> device =
        Archive::ConstObjectPtr<RemoteDevice>::find(entry.deviceId);
    if (!device)
        return QVariant();
    const bool bound = entry.stationId != noObject;
    const Archive::ConstObjectPtr<Station> station =
        bound ? Archive::ConstObjectPtr<Station>::find(entry.stationId)
              : Archive::ConstObjectPtr<Station>();
    const std::uint32_t space = station ? station->getSpaceLocation().spaceId : noObject;
    const QVariant number = station
                                ? QVariant::fromValue(unsigned(station->userObjectId().number()))
                                : QVariant(int(device->deviceNumber()));
    const NodeKey key(device->deviceType(), device->serialNumber(0));
    switch (role) {
    case Qt::DisplayRole:
        return bound ? stationDisplayName(entry.stationId, false)
                     : remoteDeviceDisplayName(entry.deviceId);
    case ArrayIdRole:
        return remoteDeviceArray;
    case ObjectIdRole:
        return QVariant::fromValue(unsigned(entry.deviceId));
    case StationIdRole:
        return QVariant::fromValue(unsigned(entry.stationId));
    case NodeKeyRole:
        return QVariant::fromValue(key);
    case HardwareVariantRole:
        return variantOf(key);
    case SerialNumberRole:
        return serialOf(*device);
    case OnlineRole:
        return onlineOf(key, number);
    case SpaceColourRole:
        return station && m_spaces ? QVariant(m_spaces->colour(space)) : QVariant();
    case SpaceOrderRole:
        return station && m_spaces ? QVariant::fromValue(unsigned(m_spaces->orderKey(space)))
                                   : QVariant();
    case HardwareTypeRole:
        return QVariant::fromValue(HardwareType(device->deviceType()));
    case DeviceNumberRole:
        return number;
    case UnderMouseRole:
        return bound && m_hover && m_hover->stationId() == int(entry.stationId);
    default:
        return QVariant();
    }
}

QVariant NetworkModel::variantOf(const NodeKey& key) const
{
    if (!m_nodes)
        return QVariant::fromValue(HardwareVariant(0));
    const NodeInfo info = m_nodes->getNodeInfo(key);
    const bool unknown = info.reachAddress.ip().isNull() && info.remoteDeviceId.isEmpty();
    return QVariant::fromValue(HardwareVariant(unknown ? 0 : info.variant));
}

QVariant NetworkModel::onlineOf(const NodeKey& key, const QVariant& number) const
{
    if (m_nodes && m_nodes->hasNode(key))
        return int(m_nodes->getNodeInfo(key).isOnline() ? 1 : 0);
    if (!isRemoteDeviceType(key.deviceType))
        return QVariant();
    if (!m_nodes)
        return 0u;
    return unsigned(
        m_nodes->findNodesByType(key.deviceType, std::uint16_t(number.toUInt())).size());
}

QVariant NetworkModel::serialOf(const RemoteDevice& device) const
{
    if (device.usesSerialNumberAddressing())
        return device.serialNumber(0);
    if (!m_nodes)
        return QVariant();
    const auto nodes = m_nodes->findNodesByType(device.deviceType(), device.deviceNumber());
    if (nodes.size() != 1)
        return QVariant();
    return nodes.front().first;
}
