#include "operations/dali_interface_operations.h"

#include "operations/tab_bar_operations.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_rebuild_collection.h"
#include "operations/universe_operations.h"

#include "appengine/usage_tracker.h"

#include "model/controller.h"
#include "model/dali_scene_directory.h"
#include "model/programming/dali_view_state.h"
#include "model/universe.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"

#include <set>

namespace PendaxOperations {

namespace {

std::uint32_t presentDaliInterfaces(std::uint32_t controllerId)
{
    const std::int32_t count = UsageTracker::getControllerDaliInterfaceCount(controllerId);
    return count > 0 ? std::uint32_t(count) : 0;
}

constexpr std::uint8_t daliInterfaceRowKind = 6;
constexpr std::uint8_t daliInterfacePartRowKind = 8;
constexpr Archive::ArrayId daliInterfaceArrayId = 12;
constexpr int daliGuiFeature = 5;

using DaliSceneTableDirectory = Archive::ArchiveDirectory<DaliScene, 13u>;

// The key of one part of an interface: kind 8, the interface id in bytes 1-2, the part in byte 3.
FixOrGroupKey daliInterfacePartKey(std::uint32_t interfaceId, std::uint8_t part)
{
    return FixOrGroupKey::fromValue(rowKeyOfKind(daliInterfacePartRowKind, interfaceId).value() |
                                    (std::uint64_t(part) << 24));
}

// The parts of an interface: the numbers of its DALI groups over every frame type, ascending.
std::set<std::uint8_t> daliInterfaceParts(const DaliInterface& daliInterface)
{
    std::set<std::uint8_t> parts;
    for (const auto& frameType : daliInterface.groupsByFrameType()) {
        for (const auto& group : frameType.second) {
            if (group.first <= 0xFFu)
                parts.insert(std::uint8_t(group.first));
        }
    }
    return parts;
}

// The writable scene table; a project without one gets an empty table.
Archive::ObjectPtr<DaliSceneTableDirectory> editDaliSceneTable()
{
    Archive::ObjectPtr<DaliSceneTableDirectory> table =
        Archive::editObject<DaliSceneTableDirectory>(DaliSceneTable::tableId);
    if (table || Archive::findCurrentObject(0, DaliSceneTable::tableId))
        return table;
    Archive::ObjectId id = DaliSceneTable::tableId;
    Archive::addObject(0, id, Archive::ObjectPtr<DaliSceneTableDirectory>::create());
    return Archive::editObject<DaliSceneTableDirectory>(DaliSceneTable::tableId);
}

} // namespace

std::uint32_t createDaliInterface()
{
    const Archive::ObjectPtr<DaliInterface> daliInterface =
        Archive::ObjectPtr<DaliInterface>::create();
    daliInterface->setUserObjectId(
        UserObjectId(UsageTracker::takeDaliInterfaceNumber(), QString()));
    UsageTracker::addGuiFeatureUsage(daliGuiFeature);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(daliInterfaceArrayId, id, daliInterface);
    createUniverse(-1, UniverseAddress(OutputDriverType::Dali, id));
    openTab(DaliViewState::singletonId, id);
    return id;
}

void deleteDaliInterface(DaliInterfaceUndoData& data)
{
    const Archive::ConstObjectPtr<DaliInterface> daliInterface =
        Archive::findCurrentObject<DaliInterface>(data.interfaceId);
    if (!daliInterface)
        return;
    const std::uint32_t universeId = UsageTracker::getDaliInterfaceUniverse(data.interfaceId);
    if (universeId != Archive::INVALID_OBJECT)
        data.universe = removeUniverse(universeId);
    data.interface = daliInterface;
    Archive::removeObject(daliInterfaceArrayId, daliInterface);
    UsageTracker::removeGuiFeatureUsage(daliGuiFeature);
    closeTab(DaliViewState::singletonId, data.interfaceId, data.tabIndex);
}

void restoreDaliInterface(DaliInterfaceUndoData& data)
{
    if (!data.interface)
        return;
    Archive::restoreObject(daliInterfaceArrayId, data.interface, Archive::INVALID_OBJECT);
    UsageTracker::addGuiFeatureUsage(daliGuiFeature);
    reopenTab(DaliViewState::singletonId, data.interfaceId, data.tabIndex);
    restoreUniverse(data.universe);
    data.interface = Archive::ConstObjectPtr<DaliInterface>();
    data.universe = RemovedUniverse();
}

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
    const Archive::ConstObjectPtr<DaliInterface> daliInterface =
        Archive::findCurrentObject<DaliInterface>(interfaceId);
    if (!daliInterface)
        return;
    for (std::uint8_t part : daliInterfaceParts(*daliInterface))
        collectTimelineOperations(daliInterfacePartKey(interfaceId, part), operations, false);
}

void removeDaliInterfaceRows(std::uint32_t interfaceId, TimelineCleanUpRecord& record,
                             TimelineBuilder::OperationsMap& changes)
{
    removeTargetFromTimelines(rowKeyOfKind(daliInterfaceRowKind, interfaceId).value(), record,
                              changes);
    const Archive::ConstObjectPtr<DaliInterface> daliInterface =
        Archive::findCurrentObject<DaliInterface>(interfaceId);
    if (!daliInterface)
        return;
    for (std::uint8_t part : daliInterfaceParts(*daliInterface))
        removeTargetFromTimelines(daliInterfacePartKey(interfaceId, part).value(), record, changes);
}

std::uint32_t createDaliScene(double number)
{
    const Archive::ObjectPtr<DaliSceneTableDirectory> table = editDaliSceneTable();
    if (!table)
        throw Archive::archive_exception(Archive::ErrorCode::InternalError, DaliSceneTable::tableId,
                                         0);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    table->add(Archive::ObjectPtr<DaliScene>::create(), id, 0, number);
    UsageTracker::addGuiFeatureUsage(daliGuiFeature);
    return id;
}

RemovedDaliScene deleteDaliScene(std::uint32_t sceneId)
{
    RemovedDaliScene removed;
    const Archive::ConstObjectPtr<DaliSceneTableDirectory> current =
        Archive::findCurrentObject<DaliSceneTableDirectory>(DaliSceneTable::tableId);
    if (!current || current->numberForId(sceneId) == Archive::DirectoryBase::anyNumber)
        return removed;
    const Archive::ObjectPtr<DaliSceneTableDirectory> table =
        Archive::editObject<DaliSceneTableDirectory>(DaliSceneTable::tableId);
    removed.number = table->numberForId(sceneId);
    removed.scene = table->removeByNumber(0, removed.number);
    if (removed.scene)
        UsageTracker::removeGuiFeatureUsage(daliGuiFeature);
    return removed;
}

void restoreDaliScene(const RemovedDaliScene& removed)
{
    if (!removed.scene)
        return;
    const Archive::ObjectPtr<DaliSceneTableDirectory> table = editDaliSceneTable();
    if (!table)
        throw Archive::archive_exception(Archive::ErrorCode::InternalError, DaliSceneTable::tableId,
                                         0);
    table->restore(removed.scene, Archive::INVALID_OBJECT, 0, removed.number);
    UsageTracker::addGuiFeatureUsage(daliGuiFeature);
}

} // namespace PendaxOperations
