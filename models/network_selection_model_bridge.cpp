#include "models/network_selection_model_bridge.h"

#include "models/item_model_engine_services.h"
#include "models/network_model.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include <QAbstractProxyModel>

namespace {

// The capacity of the controller and remote device arrays.
constexpr std::size_t networkIdWidth = 40;
constexpr Archive::ArrayId stationArray = 50;

} // namespace

NetworkSelectionModelBridge::NetworkSelectionModelBridge(TovikAppEngine& engine,
                                                         QAbstractItemModel* model, QObject* parent)
    : SelectionModelBridge(model, parent), m_network(engineNetworkModel(engine)),
      m_manager(engineSelectionManager(engine)), m_controllers(networkIdWidth),
      m_devices(networkIdWidth)
{
}

bool NetworkSelectionModelBridge::handlesArray(Archive::ArrayId arrayId)
{
    return arrayId == Archive::ArrayId(NetworkModel::controllerArray) ||
           arrayId == Archive::ArrayId(NetworkModel::remoteDeviceArray);
}

QModelIndex NetworkSelectionModelBridge::indexForObject(Archive::ArrayId arrayId,
                                                        Archive::ObjectId objectId)
{
    if (!m_network)
        return QModelIndex();
    const QModelIndex source = m_network->indexForObject(arrayId, objectId);
    if (model() == m_network)
        return source;
    if (auto* proxy = qobject_cast<const QAbstractProxyModel*>(model()))
        if (proxy->sourceModel() == m_network)
            return proxy->mapFromSource(source);
    return QModelIndex();
}

std::pair<int, Archive::ObjectId>
NetworkSelectionModelBridge::objectAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return {-1, Archive::INVALID_OBJECT};
    bool arrayOk = false;
    bool idOk = false;
    const int array = index.data(NetworkModel::ArrayIdRole).toInt(&arrayOk);
    const qint64 id = index.data(NetworkModel::ObjectIdRole).toLongLong(&idOk);
    if (!arrayOk || !idOk || id < 0 || id >= qint64(Archive::INVALID_OBJECT) ||
        (array != NetworkModel::controllerArray && array != NetworkModel::remoteDeviceArray))
        return {-1, Archive::INVALID_OBJECT};
    return {array, Archive::ObjectId(id)};
}

void NetworkSelectionModelBridge::applyIndex(const QModelIndex& index, int mode)
{
    const auto [array, id] = objectAt(index);
    if (!m_manager || array < 0)
        return;
    if (array == NetworkModel::controllerArray)
        m_manager->selectController(id, mode);
    else
        m_manager->selectRemoteDevice(id, mode);
}

void NetworkSelectionModelBridge::beginCollect()
{
    m_controllers.reset();
    m_devices.reset();
}

bool NetworkSelectionModelBridge::collectIndex(const QModelIndex& index)
{
    const auto [array, id] = objectAt(index);
    if (array < 0)
        return false;
    bitvector& kept = array == NetworkModel::controllerArray ? m_controllers : m_devices;
    bitvector& dropped = array == NetworkModel::controllerArray ? m_devices : m_controllers;
    dropped.reset();
    Zelkor::setBit(kept, id, false);
    return true;
}

void NetworkSelectionModelBridge::commitCollected(int& mode)
{
    if (!m_manager)
        return;
    if (m_controllers.any()) {
        if (m_manager->isSelected(NetworkModel::remoteDeviceArray, Archive::INVALID_OBJECT))
            mode |= SelectionManager::Clear;
        m_manager->selectController(Archive::ObjectId(m_controllers.find_first()), mode);
    } else if (m_devices.any()) {
        const bool stationsBefore = m_manager->isSelected(stationArray, Archive::INVALID_OBJECT);
        if (m_manager->isSelected(NetworkModel::controllerArray, Archive::INVALID_OBJECT))
            mode |= SelectionManager::Clear;
        m_manager->selectRemoteDevices(m_devices, mode);
        if (m_manager->isSelected(stationArray, Archive::INVALID_OBJECT) != stationsBefore)
            mode |= SelectionManager::Clear;
    } else {
        clearManagerSelection();
    }
}

void NetworkSelectionModelBridge::clearManagerSelection()
{
    if (!m_manager)
        return;
    m_manager->lock();
    m_manager->clearSelection(NetworkModel::controllerArray);
    m_manager->clearSelection(NetworkModel::remoteDeviceArray);
    m_manager->unlock();
}
