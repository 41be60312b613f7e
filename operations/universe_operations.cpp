#include "operations/universe_operations.h"

#include "appengine/usage_tracker.h"

#include "model/controller.h"
#include "model/edmx_pass_through_bus.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId universeOperationsArrayId = 30;
// Controllers number at most 40; a changed-controller set has one bit each.
constexpr std::size_t changedControllerSetSize = 40;
constexpr std::uint8_t muvDeviceReleasedMode = 1;
constexpr std::uint8_t muvDeviceOutputMode = 3;

std::uint16_t universeProtocolCode(const Universe& universe)
{
    return static_cast<std::uint16_t>(universe.address().type());
}

// Lists the universe again on the bus, unless the bus no longer exists.
void listUniverseOnBus(std::int32_t busId, std::uint32_t universeId)
{
    if (busId < 0)
        return;
    const Archive::ObjectPtr<EdmxPassThroughBus> bus =
        Archive::editObject<EdmxPassThroughBus>(std::uint32_t(busId));
    if (bus)
        bus->addUniverse(universeId);
}

void unlistUniverseFromBus(std::int32_t busId, std::uint32_t universeId)
{
    if (busId < 0)
        return;
    const Archive::ObjectPtr<EdmxPassThroughBus> bus =
        Archive::editObject<EdmxPassThroughBus>(std::uint32_t(busId));
    if (bus)
        bus->removeUniverse(universeId);
}

// Takes the universe out of the first bus that lists it; answers that bus, -1 for none.
std::int32_t takeUniverseOffItsBus(std::uint32_t universeId)
{
    Archive::EditIterator<EdmxPassThroughBus> buses;
    while (buses.next()) {
        if (!buses.get() || !buses.get()->hasUniverse(universeId))
            continue;
        const std::int32_t busId = std::int32_t(buses.id());
        const Archive::ObjectPtr<EdmxPassThroughBus> bus = buses.edit();
        if (bus)
            bus->removeUniverse(universeId);
        return busId;
    }
    return RemovedUniverse::noBus;
}

// The controller rule: a universe is refused only on a controller of type 1; one without a
// controller, or whose controller is missing from the project, passes.
bool passesControllerRule(const Universe& universe)
{
    if (universe.controllerId() == Archive::INVALID_OBJECT)
        return true;
    const Archive::ConstObjectPtr<Controller> controller =
        Archive::findCurrentObject<Controller>(universe.controllerId());
    return !controller || controller->kind() != 1;
}

void markChangedController(boost::dynamic_bitset<>& controllers, std::uint32_t controllerId)
{
    if (controllerId < controllers.size())
        controllers.set(controllerId);
}

} // namespace

std::uint32_t createUniverse(std::int32_t controllerId, const UniverseAddress& address)
{
    const Archive::ObjectPtr<Universe> universe =
        Archive::ObjectPtr<Universe>::create(std::uint32_t(controllerId), address);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(universeOperationsArrayId, id, universe);
    UsageTracker::addUniverse(*universe);
    return id;
}

RemovedUniverse removeUniverse(std::uint32_t universeId)
{
    RemovedUniverse removed;
    const Archive::ConstObjectPtr<Universe> universe =
        Archive::findCurrentObject<Universe>(universeId);
    if (!universe)
        return removed;
    removed.universe = universe;
    Archive::removeObject(universeOperationsArrayId, universe);
    if (universeProtocolCode(*universe) == std::uint16_t(OutputDriverType::MuvDmx))
        setRemoteDeviceMode(universe->address().value(), muvDeviceReleasedMode);
    removed.busId = takeUniverseOffItsBus(universeId);
    UsageTracker::removeUniverse(*universe);
    removed.recordings = detachUniverseFromRecordings(*universe);
    return removed;
}

void removeUniverses(const UniverseIdSet& universeIds, RemovedUniverseList& removed)
{
    for (std::size_t id = universeIds.find_first(); id != UniverseIdSet::npos;
         id = universeIds.find_next(id)) {
        RemovedUniverse record = removeUniverse(std::uint32_t(id));
        if (record.universe)
            removed.push_back(std::move(record));
    }
}

void discardUniverses(const UniverseIdSet& universeIds)
{
    RemovedUniverseList dropped;
    removeUniverses(universeIds, dropped);
}

void restoreUniverse(const RemovedUniverse& removed)
{
    if (!removed.universe)
        return;
    const Universe& universe = *removed.universe;
    Archive::restoreObject(universeOperationsArrayId, removed.universe, Archive::INVALID_OBJECT);
    if (universeProtocolCode(universe) == std::uint16_t(OutputDriverType::MuvDmx))
        setRemoteDeviceMode(universe.address().value(), muvDeviceOutputMode);
    UsageTracker::addUniverse(universe);
    for (const auto& kept : removed.recordings) {
        const Archive::ObjectPtr<DmxRecording> recording =
            Archive::editObject<DmxRecording>(kept.first);
        if (recording)
            recording->setUniverseMap(kept.second);
    }
    listUniverseOnBus(removed.busId, universe.id);
}

void restoreUniverses(const RemovedUniverseList& removed, UniverseIdSet& restoredIds)
{
    for (const RemovedUniverse& record : removed) {
        if (!record.universe)
            continue;
        restoreUniverse(record);
        const std::uint32_t id = record.universe->id;
        if (id >= restoredIds.size())
            restoredIds.resize(std::size_t(id) + 1);
        restoredIds.set(id);
    }
}

std::map<std::uint32_t, DmxRecording::UniverseMap>
detachUniverseFromRecordings(const Universe& universe)
{
    std::map<std::uint32_t, DmxRecording::UniverseMap> kept;
    Archive::EditIterator<DmxRecording> recordings;
    while (recordings.next()) {
        if (!recordings.get() || !recordings.get()->usesUniverse(universe.id))
            continue;
        kept.emplace(recordings.id(), recordings.get()->universeMap());
        const Archive::ObjectPtr<DmxRecording> recording = recordings.edit();
        if (recording)
            recording->removeUniverse(universe.id);
    }
    return kept;
}

void swapUniverseAssignment(Universe& universe, UniverseAssignment& assignment)
{
    UsageTracker::removeUniverse(universe);
    const std::uint32_t formerBus = UsageTracker::findPassThroughBusForUniverse(universe.id);
    const std::int32_t formerBusId =
        formerBus == Archive::INVALID_OBJECT ? -1 : std::int32_t(formerBus);
    unlistUniverseFromBus(formerBusId, universe.id);
    listUniverseOnBus(assignment.busId, universe.id);
    assignment.busId = formerBusId;
    const std::uint32_t formerController = universe.controllerId();
    universe.setControllerId(std::uint32_t(assignment.controllerId));
    assignment.controllerId = std::int32_t(formerController);
    UsageTracker::addUniverse(universe);
}

std::uint8_t setRemoteDeviceMode(std::uint32_t remoteDeviceId, std::uint8_t mode)
{
    const Archive::ObjectPtr<RemoteDevice> device =
        Archive::editObject<RemoteDevice>(remoteDeviceId);
    if (!device)
        return muvDeviceReleasedMode;
    if (device->isMuvA()) {
        const std::uint8_t former = device->inputMode();
        device->setInputMode(mode);
        return former;
    }
    const std::uint8_t former = device->ioMode();
    device->setIoMode(mode);
    return former;
}

void reassignUniverses(std::map<std::uint32_t, UniverseAssignment>& assignments)
{
    boost::dynamic_bitset<> changed(changedControllerSetSize);
    for (auto& entry : assignments) {
        const Archive::ObjectPtr<Universe> universe = Archive::editObject<Universe>(entry.first);
        if (!universe)
            continue;
        markChangedController(changed, universe->controllerId());
        swapUniverseAssignment(*universe, entry.second);
        markChangedController(changed, universe->controllerId());
    }
    for (std::size_t id = changed.find_first(); id != boost::dynamic_bitset<>::npos;
         id = changed.find_next(id))
        UsageTracker::invalidateControllerPatchUsage(std::uint32_t(id));
}

void setSacnUniversePriorities(const std::map<std::uint32_t, std::uint8_t>& priorities)
{
    for (const auto& entry : priorities) {
        const Archive::ObjectPtr<Universe> universe = Archive::editObject<Universe>(entry.first);
        if (universe)
            universe->setPriority(entry.second);
    }
}

bool isUniverseEligible(std::int32_t protocolFilter, const Universe& universe)
{
    if (protocolFilter == 128 || protocolFilter == 256 || protocolFilter == 512)
        return false;
    const std::uint16_t protocol = universeProtocolCode(universe);
    if (protocolFilter == -1) {
        if (protocol == 8 || protocol == 128 || protocol == 256 || protocol == 512)
            return false;
    } else if (protocolFilter != std::int32_t(protocol) || protocol == 8) {
        return false;
    }
    return protocol != 1 || passesControllerRule(universe);
}

std::vector<UniverseAddress> dmxUniverseAddressesForChannels(bool wanted,
                                                             std::uint32_t channelCount)
{
    std::vector<UniverseAddress> addresses;
    if (!wanted)
        return addresses;
    addresses.emplace_back(OutputDriverType::Dmx, 0);
    if (channelCount > 512)
        addresses.emplace_back(OutputDriverType::Dmx, 1);
    return addresses;
}

} // namespace PendaxOperations
