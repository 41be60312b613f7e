// Controller usage: controller numbers and serial numbers, the pass-through bus numbers of each
// controller, touch interfaces and video layouts of controllers, DMX proxy pairs and the cached
// patch usage figure of each controller.
#include "appengine/usage_tracker_access.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"
#include "model/controller.h"
#include "model/edmx_pass_through_bus.h"
#include "model/interface/interface_configuration.h"
#include "model/remote_device.h"

#include <QDebug>

#include <memory>

using namespace UsageAccess;

namespace {

constexpr Archive::ArrayId controllerKind = 19;
constexpr std::size_t controllerSetSize = 40;
constexpr std::uint32_t pixtureContentKind = 98;
constexpr std::uint32_t instanceContentKind = 4;

UsageTracker::PatchUsageFunction& patchUsageFunction()
{
    static UsageTracker::PatchUsageFunction function;
    return function;
}

void markBusNumbers(FreeUserNumbers& pool, const Controller& controller, bool used)
{
    const Controller::PassThroughBuses& buses = controller.passThroughBuses();
    for (std::size_t at = buses.find_first(); at != Controller::PassThroughBuses::npos;
         at = buses.find_next(at)) {
        const Archive::ConstObjectPtr<EdmxPassThroughBus> bus =
            Archive::findCurrentObject<EdmxPassThroughBus>(std::uint32_t(at));
        if (!bus)
            continue;
        if (used)
            pool.markUsed(bus->number(), false);
        else
            pool.markFree(bus->number());
    }
}

void addAvailable(std::initializer_list<int> numbers)
{
    for (int number : numbers)
        UsageTracker::addGuiFeatureAvailable(number);
}

// The GUI feature counts of one controller at activation.
void countControllerFeatures(const Controller& controller, bool first)
{
    addAvailable({0, 1, 2, 3});
    switch (controller.kind()) {
    case 1:
        addAvailable({33, 39, 9, 10, 11, 21, 47});
        if (controller.capacity() == 512)
            addAvailable({51});
        break;
    case 2:
        addAvailable({33, 39, 10, 12, 29, 47});
        break;
    case 3:
        addAvailable({33, 39, 52, 47});
        // The IO option of a WKR: its playback and IO features.
        if (controller.hasPlaybackFeatures())
            addAvailable({9, 10, 21});
        break;
    case 4:
        addAvailable({10, 29});
        UsageTracker::addGuiFeatureUsage(25);
        break;
    case 5:
        addAvailable({35, 10, 29});
        UsageTracker::addGuiFeatureUsage(26);
        break;
    default:
        break;
    }
    if (!first)
        UsageTracker::addGuiFeatureUsage(48);
}

void registerControllerLinks(const Controller& controller)
{
    const std::uint32_t id = controller.id;
    switch (controller.kind()) {
    case 1:
        if (controller.linkedControllerId() != Archive::INVALID_OBJECT)
            UsageTracker::addDmxProxy(id, controller.linkedControllerId());
        break;
    case 3:
        if (controller.panelObjectId() != Archive::INVALID_OBJECT)
            UsageTracker::setTouchInterfaceController(controller.panelObjectId(), id, true);
        break;
    case 4:
    case 5:
        UsageTracker::setVideoLayoutController(controller.videoPatchId(), id);
        break;
    default:
        break;
    }
    if (controller.kind() == 3 || controller.kind() == 7)
        UsageTracker::addDaliInterface(controller.daliInterfaceId(),
                                       DaliInterfaceOwner{controllerKind, id, 0});
}

void storePatchUsage(std::uint32_t controllerId, std::int32_t figure)
{
    std::unique_ptr<Archive::EditTransaction> own;
    try {
        own = std::make_unique<Archive::EditTransaction>(0);
        const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
        if (record)
            record->patchUsageCache[controllerId] = PatchUsageEntry{figure, false};
        own->commit();
    } catch (const Archive::archive_exception& error) {
        try {
            if (own)
                own->abort();
        } catch (const Archive::archive_exception&) {
            // The pending edits are dropped either way.
        }
        qDebug("UsageTracker: patch usage of controller %u not cached: %s", controllerId,
               error.what());
    }
}

template <class Map> std::uint32_t findMapped(const Map& map, std::uint32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? Archive::INVALID_OBJECT : found->second;
}

} // namespace

void UsageTracker::setPatchUsageFunction(PatchUsageFunction function)
{
    patchUsageFunction() = std::move(function);
}

void UsageTracker::rebuildControllerUsage()
{
    {
        const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
        if (!record)
            return;
        record->userNumbers.reset();
        record->controllerNumbers.clear();
        record->controllerSerialNumbers.clear();
        record->touchInterfaceControllers.clear();
        record->videoLayoutControllers.clear();
        record->dmxProxyPairs.clear();
        record->dmxProxyTargets = bitvector(idSetSize(controllerKind, controllerSetSize));
    }
    bool first = true;
    forEachCommitted<Controller>([&](const Controller& controller) {
        const std::uint32_t number = controller.userId().number();
        {
            const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
            if (!record)
                return;
            record->userNumbers.markUsed(number, false);
            FreeUserNumbers& pool =
                record->passThroughBusNumbers
                    .insert_or_assign(controller.id, FreeUserNumbers(usageNumberPoolSize))
                    .first->second;
            markBusNumbers(pool, controller, true);
        }
        addControllerNumber(number, controller.id);
        for (const auto& serial : controller.serialNumbers())
            addControllerSerialNumber(controller.id, serial.first, controller.kind(),
                                      serial.second);
        registerControllerLinks(controller);
        countControllerFeatures(controller, first);
        first = false;
    });
}

void UsageTracker::addControllerNumber(std::uint32_t number, std::uint32_t controllerId)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (record)
        record->controllerNumbers.insert(controllerId, number);
}

void UsageTracker::removeControllerNumber(std::uint32_t controllerId)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (record)
        record->controllerNumbers.eraseId(controllerId);
}

std::uint32_t UsageTracker::findControllerByNumber(std::uint32_t number)
{
    const Archive::ConstObjectPtr<ControllerUsage> record = current<ControllerUsage>();
    return record ? record->controllerNumbers.idOf(number) : Archive::INVALID_OBJECT;
}

std::uint32_t UsageTracker::getControllerNumber(std::uint32_t controllerId)
{
    const Archive::ConstObjectPtr<ControllerUsage> record = current<ControllerUsage>();
    return record ? record->controllerNumbers.secondOf(controllerId) : Archive::INVALID_OBJECT;
}

void UsageTracker::addControllerSerialNumber(std::uint32_t controllerId,
                                             std::uint32_t replicationId, std::uint8_t typeCode,
                                             const QString& serial)
{
    if (serial.isEmpty())
        return;
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (record)
        record->controllerSerialNumbers.emplace(SerialNumberKey(typeCode, serial),
                                                SerialNumberOwner{controllerId, replicationId});
}

void UsageTracker::removeControllerSerialNumbers(std::uint32_t controllerId,
                                                 std::uint32_t replicationId)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (!record)
        return;
    auto& serials = record->controllerSerialNumbers;
    for (auto at = serials.begin(); at != serials.end();) {
        const bool matches =
            at->second.objectId == controllerId &&
            (replicationId == Archive::INVALID_OBJECT || at->second.replicationId == replicationId);
        at = matches ? serials.erase(at) : std::next(at);
    }
}

std::uint32_t UsageTracker::findControllerBySerialNumber(std::uint8_t typeCode,
                                                         const QString& serial)
{
    const Archive::ConstObjectPtr<ControllerUsage> record = current<ControllerUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->controllerSerialNumbers.find(SerialNumberKey(typeCode, serial));
    return found == record->controllerSerialNumbers.end() ? Archive::INVALID_OBJECT
                                                          : found->second.objectId;
}

bool UsageTracker::isControllerSerialNumberUsed(const SerialNumberKey& serial)
{
    return findControllerBySerialNumber(serial.first, serial.second) != Archive::INVALID_OBJECT;
}

void UsageTracker::addControllerBuses(const Controller& controller)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (!record)
        return;
    auto pool = record->passThroughBusNumbers.find(controller.id);
    if (pool == record->passThroughBusNumbers.end())
        pool = record->passThroughBusNumbers
                   .emplace(controller.id, FreeUserNumbers(usageNumberPoolSize))
                   .first;
    markBusNumbers(pool->second, controller, true);
}

void UsageTracker::removeControllerBuses(const Controller& controller)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (!record)
        return;
    const auto pool = record->passThroughBusNumbers.find(controller.id);
    if (pool != record->passThroughBusNumbers.end())
        markBusNumbers(pool->second, controller, false);
}

std::int32_t UsageTracker::getControllerPatchUsage(std::uint32_t controllerId)
{
    if (controllerId == Archive::INVALID_OBJECT)
        return 0;
    if (!Archive::findCurrentObject<Controller>(controllerId))
        return 0;
    {
        const Archive::ConstObjectPtr<ControllerUsage> record = current<ControllerUsage>();
        if (record) {
            const auto cached = record->patchUsageCache.find(controllerId);
            if (cached != record->patchUsageCache.end() && !cached->second.stale)
                return cached->second.usage;
        }
    }
    const PatchUsageFunction& compute = patchUsageFunction();
    const std::int32_t figure = compute ? compute(controllerId) : 0;
    if (!Archive::isEditing(0))
        storePatchUsage(controllerId, figure);
    return figure;
}

void UsageTracker::invalidateControllerPatchUsage(std::uint32_t controllerId)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (!record)
        return;
    const auto cached = record->patchUsageCache.find(controllerId);
    if (cached != record->patchUsageCache.end())
        cached->second.stale = true;
}

void UsageTracker::invalidateControllersPatchUsage(const bitvector& controllerIds)
{
    forEachSetBit(controllerIds,
                  [](std::uint32_t controllerId) { invalidateControllerPatchUsage(controllerId); });
}

const std::set<std::uint32_t>& UsageTracker::getTouchInterfaceControllers(std::uint32_t interfaceId)
{
    const Archive::ConstObjectPtr<ControllerUsage> record = current<ControllerUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->touchInterfaceControllers.find(interfaceId);
    return found == record->touchInterfaceControllers.end() ? emptyIdSet() : found->second;
}

bool UsageTracker::isTouchInterfaceController(std::uint32_t interfaceId, std::uint32_t controllerId)
{
    return getTouchInterfaceControllers(interfaceId).count(controllerId) != 0;
}

void UsageTracker::setTouchInterfaceController(std::uint32_t interfaceId,
                                               std::uint32_t controllerId, bool add)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (!record)
        return;
    std::set<std::uint32_t>& controllers = record->touchInterfaceControllers[interfaceId];
    if (add)
        controllers.insert(controllerId);
    else
        controllers.erase(controllerId);
}

bool UsageTracker::hasControllerEntry(std::uint32_t layoutId)
{
    return getVideoLayoutController(layoutId) != Archive::INVALID_OBJECT;
}

std::uint32_t UsageTracker::getVideoLayoutController(std::uint32_t layoutId)
{
    const Archive::ConstObjectPtr<ControllerUsage> record = current<ControllerUsage>();
    return record ? findMapped(record->videoLayoutControllers, layoutId) : Archive::INVALID_OBJECT;
}

std::uint32_t UsageTracker::getLayoutContentKind(std::uint32_t layoutId)
{
    return hasControllerEntry(layoutId) ? pixtureContentKind : instanceContentKind;
}

void UsageTracker::setVideoLayoutController(std::uint32_t layoutId, std::uint32_t controllerId)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (record)
        record->videoLayoutControllers[layoutId] = controllerId;
}

void UsageTracker::removeVideoLayout(std::uint32_t layoutId)
{
    const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
    if (record)
        record->videoLayoutControllers.erase(layoutId);
}

const bitvector& UsageTracker::getDmxProxyTargets()
{
    const Archive::ConstObjectPtr<ControllerUsage> record = committed<ControllerUsage>();
    return record ? record->dmxProxyTargets : emptyBitvector();
}

std::uint32_t UsageTracker::findDmxProxySource(std::uint32_t namedControllerId, bool current)
{
    const Archive::ConstObjectPtr<ControllerUsage> record =
        current ? UsageAccess::current<ControllerUsage>() : committed<ControllerUsage>();
    return record ? record->dmxProxyPairs.idOf(namedControllerId) : Archive::INVALID_OBJECT;
}

void UsageTracker::addDmxProxy(std::uint32_t controllerId, std::uint32_t namedControllerId)
{
    {
        const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
        if (!record)
            return;
        record->dmxProxyPairs.insert(controllerId, namedControllerId);
        assignBit(record->dmxProxyTargets, namedControllerId, true);
    }
    addGuiFeatureUsage(22);
}

void UsageTracker::removeDmxProxy(std::uint32_t controllerId)
{
    {
        const Archive::ObjectPtr<ControllerUsage> record = edit<ControllerUsage>();
        if (!record)
            return;
        const std::uint32_t named = record->dmxProxyPairs.secondOf(controllerId);
        if (named == Archive::INVALID_OBJECT)
            return;
        assignBit(record->dmxProxyTargets, named, false);
        record->dmxProxyPairs.eraseId(controllerId);
    }
    removeGuiFeatureUsage(22);
}

std::uint32_t UsageTracker::findControllerOfPassThroughBus(std::uint32_t busId)
{
    std::uint32_t owner = Archive::INVALID_OBJECT;
    forEachCommitted<Controller>([&](const Controller& controller) {
        const Controller::PassThroughBuses& buses = controller.passThroughBuses();
        if (owner == Archive::INVALID_OBJECT && busId < buses.size() && buses.test(busId))
            owner = controller.id;
    });
    return owner;
}

std::set<std::uint32_t>
UsageTracker::getControllerInterfaceConfigurations(std::uint32_t controllerId)
{
    std::set<std::uint32_t> configurations;
    for (std::uint32_t deviceId : getRemoteDevicesOfController(controllerId)) {
        const Archive::ConstObjectPtr<RemoteDevice> device =
            Archive::findObject<RemoteDevice>(deviceId);
        if (device && device->isWkqPanel() && device->ipAddress() != Archive::INVALID_OBJECT)
            configurations.insert(device->ipAddress());
    }
    const Archive::ConstObjectPtr<Controller> controller =
        Archive::findObject<Controller>(controllerId);
    if (controller && controller->kind() == 3 &&
        controller->panelObjectId() != Archive::INVALID_OBJECT)
        configurations.insert(controller->panelObjectId());
    return configurations;
}

std::set<std::uint32_t> UsageTracker::getControllerInterfaceSlotObjects(std::uint32_t controllerId)
{
    std::set<std::uint32_t> objects;
    for (std::uint32_t configurationId : getControllerInterfaceConfigurations(controllerId)) {
        const Archive::ConstObjectPtr<InterfaceConfiguration> configuration =
            Archive::findObject<InterfaceConfiguration>(configurationId);
        if (!configuration)
            continue;
        for (int slot = 0; slot <= 3; ++slot) {
            const std::uint32_t objectId = configuration->getSlotObject(slot);
            if (objectId != Archive::INVALID_OBJECT)
                objects.insert(objectId);
        }
    }
    return objects;
}
