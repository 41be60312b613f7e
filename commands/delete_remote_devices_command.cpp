#include "commands/delete_remote_devices_command.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/dali_interface_operations.h"
#include "operations/integration_binding_clean_up.h"
#include "operations/remote_device_operations.h"
#include "operations/station_operations.h"
#include "operations/universe_operations.h"
#include "protocols/device_types.h"

#include "model/integrations/integration_property_library.h"
#include "model/remote_device.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

#include <vector>

namespace {

constexpr std::size_t deletedInterfaceBits = 17;
constexpr std::size_t deletedStationBits = 100;
constexpr std::size_t deletedUniverseBits = 80;

void setGrowing(bitvector& set, std::size_t bit)
{
    if (bit >= set.size())
        set.resize(bit + 1);
    set.set(bit);
}

} // namespace

DeleteRemoteDevicesCommand::DeleteRemoteDevicesCommand(const bitvector& deviceIds,
                                                       TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("DeleteRemoteDevicesCommand", "Delete Devices"),
                       engine),
      m_deviceIds(deviceIds), m_daliInterfaceIds(deletedInterfaceBits),
      m_stationIds(deletedStationBits)
{
    collect();
}

DeleteRemoteDevicesCommand::~DeleteRemoteDevicesCommand() = default;

void DeleteRemoteDevicesCommand::collect()
{
    std::vector<Archive::ConstObjectPtr<RemoteDevice>> devices;
    const bitvector given = m_deviceIds;
    for (const std::size_t id : Zelkor::setBitIds(given)) {
        auto device = Archive::ConstObjectPtr<RemoteDevice>::find(Archive::ObjectId(id));
        if (device)
            devices.push_back(std::move(device));
        else
            m_deviceIds.reset(id);
    }
    m_universeIds = UsageTracker::getRemoteDevicesUniverses(m_deviceIds);
    if (m_universeIds.size() < deletedUniverseBits)
        m_universeIds.resize(deletedUniverseBits);
    for (const auto& device : devices) {
        // A touch panel goes with its station.
        if (device->stationId() != Archive::INVALID_OBJECT) {
            setGrowing(m_stationIds, device->stationId());
            m_deviceIds.reset(device.id());
        }
        const int interfaces = remoteDeviceDaliInterfaceCount(device->deviceType());
        for (int slot = 0; slot < interfaces; ++slot) {
            const std::uint32_t interfaceId = device->daliInterfaceId(std::uint32_t(slot));
            if (interfaceId == Archive::INVALID_OBJECT)
                continue;
            setGrowing(m_daliInterfaceIds, interfaceId);
            // Removing the interface removes its universe.
            const std::uint32_t universeId = UsageTracker::getDaliInterfaceUniverse(interfaceId);
            if (universeId < m_universeIds.size())
                m_universeIds.reset(universeId);
        }
    }
}

bool DeleteRemoteDevicesCommand::prepare()
{
    return m_stationIds.any() || m_deviceIds.any();
}

void DeleteRemoteDevicesCommand::beforeExecute()
{
    if (state == 1)
        return;
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    selection->lock();
    selection->selectStations(m_stationIds, SelectionManager::Deselect);
    selection->selectRemoteDevices(m_deviceIds, SelectionManager::Deselect);
    selection->selectUniverses(m_universeIds, SelectionManager::Deselect);
    selection->unlock();
}

void DeleteRemoteDevicesCommand::removeDaliInterfaces()
{
    if (m_daliInterfaceIds.none())
        return;
    auto library =
        Archive::ObjectPtr<IntegrationPropertyLibrary>::edit(IntegrationPropertyLibrary::fixedId);
    for (const std::size_t id : Zelkor::setBitIds(m_daliInterfaceIds)) {
        DaliInterfaceUndoData removed;
        removed.interfaceId = std::uint32_t(id);
        PendaxOperations::deleteDaliInterface(removed);
        if (library)
            library->removeDaliInterface(std::uint32_t(id));
    }
    if (library)
        PendaxOperations::resetUnavailableIntegrationKinds(*library);
}

void DeleteRemoteDevicesCommand::doRedo()
{
    recordOrSwap([this] {
        PendaxOperations::removeStations(m_stationIds);
        PendaxOperations::discardUniverses(m_universeIds);
        removeDaliInterfaces();
        for (const std::size_t id : Zelkor::setBitIds(m_deviceIds))
            PendaxOperations::removeRemoteDevice(std::uint32_t(id));
    });
}

void DeleteRemoteDevicesCommand::doUndo()
{
    recordOrSwap({});
}

void DeleteRemoteDevicesCommand::afterCommit()
{
    keepCapturedEdits();
}
