#include "operations/dali_interface_operations.h"

#include "operations/timeline_rebuild_collection.h"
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

constexpr std::uint8_t daliInterfaceRowKind = 6;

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

boost::dynamic_bitset<> controllerDaliInterfaces(const PatchCacheAccess& cache, std::uint32_t id)
{
    boost::dynamic_bitset<> interfaces(daliInterfaceSetSize);
    const PatchRecordContainer records = cache.recordsFiledUnder(id);
    for (const PatchRecordContainer::Entry& entry : records) {
        const Archive::ConstObjectPtr<Universe> universe =
            Archive::findCurrentObject<Universe>(entry.universeId);
        if (!universe || universe->address().type() != OutputDriverType::Dali)
            continue;
        const std::uint32_t interfaceId = universe->address().value();
        if (interfaceId < interfaces.size())
            interfaces.set(interfaceId);
    }
    return interfaces;
}

void collectDaliInterfaceOperations(const boost::dynamic_bitset<>& interfaceIds,
                                    TimelineBuilder::OperationsMap& operations)
{
    for (std::size_t id = interfaceIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = interfaceIds.find_next(id))
        collectDaliInterfaceOperation(std::uint32_t(id), operations);
}

void collectDaliInterfaceOperation(std::uint32_t interfaceId,
                                   TimelineBuilder::OperationsMap& operations)
{
    collectTimelineOperations(rowKeyOfKind(daliInterfaceRowKind, interfaceId), operations, false);
}

} // namespace PendaxOperations
