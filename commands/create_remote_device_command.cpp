#include "commands/create_remote_device_command.h"

#include "commands/project_controller.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/dali_interface_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"
#include "protocols/device_types.h"

#include "model/dali_interface.h"
#include "model/integrations/integration_property_library.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

namespace {

constexpr std::uint8_t muvG4Type = 114;
constexpr std::uint8_t muvD4Type = 115;
constexpr std::uint32_t devicesPerType = 4;
constexpr std::size_t remoteDeviceBits = 40;

QString createDeviceTr(const char* text)
{
    return QCoreApplication::translate("CreateRemoteDeviceCommand", text);
}

QString deviceDisplayName(std::uint8_t type)
{
    return deviceTypeName(type, 0, false);
}

std::uint16_t broughtCount(std::uint8_t type)
{
    if (type == muvG4Type)
        return std::uint16_t(remoteDeviceDmxOutputCount(type));
    if (type == muvD4Type)
        return std::uint16_t(remoteDeviceDaliInterfaceCount(type));
    return 0;
}

std::uint32_t freeIds(Archive::ArrayId arrayId)
{
    const std::uint32_t limit = Archive::arrayIdLimit(arrayId);
    const std::uint32_t used = Archive::objectCount(arrayId);
    return limit > used ? limit - used : 0;
}

std::uint32_t devicesOfTypeOnProjectController(std::uint8_t type)
{
    std::uint32_t count = 0;
    for (const std::uint32_t id : UsageTracker::getRemoteDevicesOfController(ProjectController::id))
        if (const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(id))
            if (device->deviceType() == type)
                ++count;
    return count;
}

bool refuse(const QString& text)
{
    PendaxOperations::showCapacityRefusal(text, QString());
    return false;
}

bitvector deviceSet(std::int64_t deviceId)
{
    bitvector set(remoteDeviceBits);
    if (deviceId >= 0) {
        if (std::size_t(deviceId) >= set.size())
            set.resize(std::size_t(deviceId) + 1);
        set.set(std::size_t(deviceId));
    }
    return set;
}

} // namespace

CreateRemoteDeviceCommand::CreateRemoteDeviceCommand(std::uint8_t type, TovikAppEngine& engine)
    : TovikUndoCommand(createDeviceTr("Create %1").arg(deviceDisplayName(type)), engine),
      m_type(type), m_count(broughtCount(type))
{
}

CreateRemoteDeviceCommand::~CreateRemoteDeviceCommand() = default;

bool CreateRemoteDeviceCommand::prepare()
{
    if (m_count == 0)
        return false;
    if (freeIds(getArrayIdForType<RemoteDevice>()) == 0)
        return refuse(createDeviceTr("There is insufficent capacity to add any more devices."));
    if (devicesOfTypeOnProjectController(m_type) >= devicesPerType)
        return refuse(createDeviceTr("The maximum of 4 %1s have been added to the project.")
                          .arg(deviceDisplayName(m_type)));
    if (freeIds(getArrayIdForType<Universe>()) < m_count)
        return refuse(createDeviceTr("There is insufficent capacity to add any more universes."));
    if (m_type == muvD4Type && freeIds(getArrayIdForType<DaliInterface>()) < m_count)
        return refuse(
            createDeviceTr("There is insufficent capacity to add any more DALI interfaces."));
    return true;
}

void CreateRemoteDeviceCommand::create()
{
    RemoteDeviceSpec spec;
    spec.type = m_type;
    spec.number = std::uint8_t(PendaxOperations::nextRemoteDeviceNumber(m_type));
    spec.controller = ProjectController::id;
    if (m_type == muvD4Type) {
        auto library = Archive::ObjectPtr<IntegrationPropertyLibrary>::edit(
            IntegrationPropertyLibrary::fixedId);
        for (std::uint16_t i = 0; i < m_count; ++i) {
            const std::uint32_t interfaceId = PendaxOperations::createDaliInterface();
            spec.ids.push_back(interfaceId);
            if (library)
                library->addDaliInterface(interfaceId);
        }
    }
    const std::uint32_t deviceId = PendaxOperations::createRemoteDevice(spec);
    m_deviceId = deviceId;
    if (m_type == muvG4Type)
        for (std::uint16_t port = 0; port < m_count; ++port)
            PendaxOperations::createUniverse(
                std::int32_t(ProjectController::id),
                UniverseAddress(OutputDriverType::FqwDmx, deviceId, port));
}

void CreateRemoteDeviceCommand::doRedo()
{
    recordOrSwap([this] { create(); });
}

void CreateRemoteDeviceCommand::doUndo()
{
    recordOrSwap({});
}

void CreateRemoteDeviceCommand::beforeExecute()
{
    if (state != 1 || m_deviceId < 0)
        return;
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    selection->lock();
    selection->selectRemoteDevice(Archive::ObjectId(m_deviceId), SelectionManager::Deselect);
    selection->selectUniverses(UsageTracker::getRemoteDeviceUniverses(std::uint32_t(m_deviceId)),
                               SelectionManager::Deselect);
    selection->unlock();
}

void CreateRemoteDeviceCommand::afterCommit()
{
    keepCapturedEdits();
    if (state != 0 || m_deviceId < 0)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectRemoteDevice(Archive::ObjectId(m_deviceId),
                                      SelectionManager::ClearAndSelect);
    postObjectCreated(getArrayIdForType<RemoteDevice>(), deviceSet(m_deviceId));
}

void CreateRemoteDeviceCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A failed first execution was rolled back: the device does not exist.
    if (state == 0)
        m_deviceId = -1;
}
