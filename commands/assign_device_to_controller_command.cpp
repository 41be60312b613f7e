#include "commands/assign_device_to_controller_command.h"

#include "commands/project_controller.h"

#include "operations/patch_operations.h"
#include "output/patch_cache.h"

#include "model/controller.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

namespace {

// The assigned device's serial number and the VLAN tag live in the primary entry.
constexpr std::uint32_t assignedDeviceSlot = 0;

} // namespace

AssignDeviceToControllerCommand::AssignDeviceToControllerCommand(const QString& serial,
                                                                 int channelCapacity,
                                                                 const bitvector& universeIds,
                                                                 TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Set Controller Serial Number"),
                       engine),
      m_serial(serial), m_channelCapacity(channelCapacity), m_universeIds(universeIds)
{
}

AssignDeviceToControllerCommand::~AssignDeviceToControllerCommand() = default;

bool AssignDeviceToControllerCommand::prepare()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    return controller && controller->serialNumber(assignedDeviceSlot) != m_serial;
}

void AssignDeviceToControllerCommand::assign()
{
    auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
    if (!controller)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent,
                                         ProjectController::id, getArrayIdForType<Controller>());
    controller->setSerialNumber(assignedDeviceSlot, m_serial);
    controller->setCapacity(std::uint32_t(m_channelCapacity));
    const PatchCache* cache = PatchCache::instance();
    if (!cache || m_universeIds.none())
        return;
    PendaxOperations::unpatchFixtures(cache->recordsOfUniverses(m_universeIds), nullptr,
                                      m_rebuilds);
}

void AssignDeviceToControllerCommand::doRedo()
{
    recordOrSwap([this] { assign(); });
}

void AssignDeviceToControllerCommand::doUndo()
{
    recordOrSwap({});
}

void AssignDeviceToControllerCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
