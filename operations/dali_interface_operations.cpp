#include "operations/dali_interface_operations.h"

#include "operations/universe_operations.h"

#include "appengine/usage_tracker.h"

#include "model/controller.h"
#include "model/universe.h"

#include "archive/object_access.h"

namespace PendaxOperations {

namespace {

std::uint32_t presentDaliInterfaces(std::uint32_t controllerId)
{
    const std::int32_t count = UsageTracker::getControllerDaliInterfaceCount(controllerId);
    return count > 0 ? std::uint32_t(count) : 0;
}

} // namespace

void setDaliInterfaceController(std::uint32_t interfaceId, std::int32_t controllerId)
{
    const std::uint32_t universeId = UsageTracker::getDaliInterfaceUniverse(interfaceId);
    if (universeId == Archive::INVALID_OBJECT)
        return;
    const Archive::ObjectPtr<Universe> universe = Archive::editObject<Universe>(universeId);
    if (!universe)
        return;
    UniverseAssignment assignment{controllerId, -1};
    swapUniverseAssignment(*universe, assignment);
}

bool controllerFitsDaliInterfaces(std::uint32_t controllerId, std::uint8_t deviceType,
                                  std::uint32_t capacity)
{
    // The limit of a controller of that model, from the controller's own table.
    Controller model;
    model.setKind(deviceType);
    model.setCapacity(capacity);
    return model.daliInterfaceLimit() >= presentDaliInterfaces(controllerId);
}

bool controllerHasDaliCapacity(std::uint32_t controllerId, std::uint32_t count)
{
    const Archive::ConstObjectPtr<Controller> controller =
        Archive::findCurrentObject<Controller>(controllerId);
    if (!controller)
        return false;
    return std::uint64_t(controller->daliInterfaceLimit()) >=
           std::uint64_t(presentDaliInterfaces(controllerId)) + count;
}

} // namespace PendaxOperations
