// The controller, station and universe steps of the project fix-ups: remote devices for touch
// stations, default playback groups and two obsolete objects, universes for DALI interfaces and
// controllers, old universe patch data, and the repair of patch entries that overlap or do not
// fit their universe.
#include "project/device_fixups.h"
#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"
#include "project/new_project_defaults.h"
#include "project/upgrade_passes.h"

#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/legacy_dali_patch_list.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/io_m_manager_state.h"
#include "model/remote_device.h"
#include "model/station.h"
#include "model/universe.h"

#include "scheduling/free_user_numbers.h"

#include "zelkor_core/debug_print.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"
#include "zelkor_core/containers/bitvector.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Station numbers 1 to 200 belong to touch-station devices.
constexpr std::uint32_t deviceStationNumberPool = 201;
constexpr std::uint32_t noObject = Archive::INVALID_OBJECT;

bool isTouchStationDevice(std::uint8_t deviceType)
{
    return deviceType >= 111 && deviceType <= 113;
}

// The station's number when it lies below 201, else the next free pool number, which the
// station then takes (0 when the pool is exhausted).
std::uint32_t touchStationDeviceNumber(int dbId, Archive::ObjectId stationId,
                                       const Station& station, FreeUserNumbers& pool)
{
    const std::uint32_t number = station.userObjectId().number();
    if (number < deviceStationNumberPool)
        return number;
    const std::uint32_t renumbered = pool.takeFree();
    auto writable = Archive::ObjectPtr<Station>::edit(stationId, dbId);
    UserObjectId userId = writable->userObjectId();
    userId.setNumber(renumbered);
    writable->setUserObjectId(userId);
    return renumbered;
}

void addTouchStationDevice(const FixupContext& context, Archive::ObjectId stationId,
                           const StationModel& model, std::uint32_t number)
{
    const int dbId = context.dbId;
    const std::uint8_t type = context.services.stationModelCodeFromId(model.id);
    auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, std::uint8_t(number)));
    device->setControllerId(0);
    if (isTouchStationDevice(type))
        device->setStationId(stationId);
    Archive::ObjectId id = noObject;
    Archive::addObject(getArrayIdForType<RemoteDevice>(), id, device, dbId);
}

void removeObjectIfPresent(int dbId, Archive::ArrayId arrayId, Archive::ObjectId id)
{
    if (const auto object = Archive::findCurrentObject(arrayId, id, dbId))
        Archive::removeObject(arrayId, object, dbId);
}

// The universe of each DALI interface (universes of kind 512 name their interface).
std::map<std::uint32_t, Archive::ObjectId> daliUniversesByInterface(int dbId)
{
    std::map<std::uint32_t, Archive::ObjectId> universes;
    auto iterator = Archive::ObjectIterator<Universe>::withPendingEdits(dbId);
    while (iterator.next())
        if (iterator.get()->address().type() == OutputDriverType::Dali)
            universes[iterator.get()->address().value()] = iterator.id();
    return universes;
}

// The controller that carries each DALI interface: controllers of kind 3 first, then the
// controllers of DALI devices (type 106), a later entry replacing an earlier one.
std::map<std::uint32_t, std::uint32_t> daliInterfaceControllers(int dbId)
{
    std::map<std::uint32_t, std::uint32_t> controllers;
    auto controllerIterator = Archive::ObjectIterator<Controller>::withPendingEdits(dbId);
    while (controllerIterator.next())
        if (controllerIterator.get()->kind() == 3)
            controllers[controllerIterator.get()->daliInterfaceId()] = controllerIterator.id();
    auto deviceIterator = Archive::ObjectIterator<RemoteDevice>::withPendingEdits(dbId);
    while (deviceIterator.next()) {
        const RemoteDevice& device = *deviceIterator.get();
        if (device.deviceType() == 106)
            controllers[device.daliInterfaceId(0)] = device.controllerId();
    }
    return controllers;
}

// Marks the channels [start, start + width) that lie inside the set. Whether the entry may stay:
// it hits no channel marked before and fits the universe.
bool claimPatchChannels(bitvector& channels, std::uint32_t start, std::uint32_t width)
{
    const std::size_t count = channels.size();
    const std::uint64_t end = std::uint64_t(start) + width;
    const std::size_t inside = std::size_t(std::min<std::uint64_t>(end, count));
    for (std::size_t channel = start; channel < inside; ++channel)
        if (channels.test(channel))
            return false;
    for (std::size_t channel = start; channel < inside; ++channel)
        channels.set(channel);
    return end <= count;
}

// The records of a patch set in the order of their keys (a tuple of fields).
template <class Record, class Key>
std::vector<Record> inKeyOrder(const std::set<Record>& records, const Key& keyOf)
{
    std::vector<Record> ordered(records.begin(), records.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&keyOf](const Record& a, const Record& b) { return keyOf(a) < keyOf(b); });
    return ordered;
}

// Fixture-element entries are keyed {element, slot}, pixture entries {pixture, patch group}; the
// first channel orders entries of one key.
std::tuple<std::uint32_t, std::uint32_t, std::uint16_t> patchKey(const PatchRecord& record)
{
    return {record.elementId, record.slot, record.startChannel};
}
std::tuple<std::uint32_t, std::uint64_t, std::uint16_t> zrmPatchKey(const ZrmPatchRecord& record)
{
    return {record.pixtureIndex, record.patchGroup, record.address};
}

// Old DALI universes hold one channel per entry.
bool narrowsDaliPatch(quint16 archiveVersion, const Universe& universe)
{
    return (archiveVersion == 400 || archiveVersion == 401 || archiveVersion < 390) &&
           universe.address().type() == OutputDriverType::Dali;
}

} // namespace

std::uint32_t currentFirstFixtureElement(int dbId, std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId, dbId);
    if (!fixture || fixture->elementIds().empty())
        return noObject;
    return fixture->elementIds().front();
}

void fixupTouchStationDevices(FixupContext& context)
{
    const int dbId = context.dbId;
    FreeUserNumbers pool(deviceStationNumberPool);
    std::map<Archive::ObjectId, Archive::ObjectId> devicesByStation;
    {
        auto stations = Archive::ObjectIterator<Station>::withPendingEdits(dbId);
        while (stations.next())
            pool.markUsed(stations.get()->userObjectId().number(), false);
        auto devices = Archive::ObjectIterator<RemoteDevice>::withPendingEdits(dbId);
        while (devices.next()) {
            const RemoteDevice& device = *devices.get();
            if (isTouchStationDevice(device.deviceType()) && device.stationId() != noObject)
                devicesByStation[device.stationId()] = devices.id();
        }
    }

    std::vector<Archive::ObjectId> stationIds;
    auto stations = Archive::ObjectIterator<Station>::withPendingEdits(dbId);
    while (stations.next())
        stationIds.push_back(stations.id());
    for (const Archive::ObjectId stationId : stationIds) {
        const auto station = Archive::ConstObjectPtr<Station>::findCurrent(stationId, dbId);
        const StationModel model = station->getModel();
        if (context.archiveVersion > 357 || model.deviceType > 99) {
            const auto device = devicesByStation.find(stationId);
            if (device == devicesByStation.end())
                continue;
            const std::uint32_t number = touchStationDeviceNumber(dbId, stationId, *station, pool);
            auto writable = Archive::ObjectPtr<RemoteDevice>::edit(device->second, dbId);
            writable->setDeviceNumber(std::uint8_t(number));
        } else {
            const std::uint32_t number = touchStationDeviceNumber(dbId, stationId, *station, pool);
            addTouchStationDevice(context, stationId, model, number);
        }
    }
}

void fixupPlaybackGroupsAndObsoleteObjects(FixupContext& context)
{
    addDefaultPlaybackGroups(context.dbId);
    if (context.archiveVersion > 140)
        return;
    if (context.archiveVersion <= 26)
        removeObjectIfPresent(context.dbId, getArrayIdForType<Group>(), 4);
    const auto managerState = Archive::ConstObjectPtr<IoMManagerState>::findCurrent(
        IoMManagerState::singletonId, context.dbId);
    if (managerState)
        Archive::removeObject(getArrayIdForType<IoMManagerState>(), managerState, context.dbId);
}

void addDaliInterfaceUniverses(FixupContext& context)
{
    const int dbId = context.dbId;
    const std::map<std::uint32_t, std::uint32_t> controllers = daliInterfaceControllers(dbId);
    std::map<std::uint32_t, Archive::ObjectId> universes = daliUniversesByInterface(dbId);

    std::vector<Archive::ObjectId> interfaceIds;
    auto interfaces = Archive::ObjectIterator<DaliInterface>::withPendingEdits(dbId);
    while (interfaces.next())
        interfaceIds.push_back(interfaces.id());
    for (const Archive::ObjectId interfaceId : interfaceIds) {
        if (universes.count(interfaceId) == 0) {
            const auto controller = controllers.find(interfaceId);
            Archive::ObjectId universeId = noObject;
            Archive::addObject(getArrayIdForType<Universe>(), universeId,
                               Archive::ObjectPtr<Universe>::create(
                                   controller == controllers.end() ? noObject : controller->second,
                                   UniverseAddress(OutputDriverType::Dali, interfaceId)),
                               dbId);
            universes[interfaceId] = universeId;
        }
        const auto list = context.legacy.daliPatchLists.find(interfaceId);
        if (list == context.legacy.daliPatchLists.end())
            continue;
        auto universe = Archive::ObjectPtr<Universe>::edit(universes[interfaceId], dbId);
        const auto firstElementOf = [dbId](std::uint32_t fixtureId) {
            return currentFirstFixtureElement(dbId, fixtureId);
        };
        for (const PatchRecord& record : legacyDaliPatchRecords(list->second, firstElementOf))
            universe->addPatchRecord(record);
    }
}

void restoreLegacyPatchEntries(FixupContext& context)
{
    for (const auto& element : context.legacy.elementPatchEntries) {
        for (const LegacyElementRecord& entry : element.second) {
            auto universe = Archive::ObjectPtr<Universe>::edit(entry.universeId, context.dbId);
            if (!universe)
                continue;
            universe->addPatchRecord(
                PatchRecord(element.first, entry.secondKey, entry.startChannel, entry.width));
        }
    }
}

void repairUniversePatches(FixupContext& context)
{
    // Records that overlap an earlier one or run past their universe are left out; one line
    // for the whole open says how many, so a damaged patch does not vanish without a word.
    std::size_t leftOut = 0;
    Archive::EditIterator<Universe> universes(context.dbId);
    while (universes.next()) {
        const Universe& stored = *universes.get();
        std::set<PatchRecord> records = stored.patchRecords();
        if (narrowsDaliPatch(context.archiveVersion, stored)) {
            std::set<PatchRecord> narrowed;
            for (PatchRecord record : records) {
                record.channelCount = 1;
                narrowed.insert(record);
            }
            records = std::move(narrowed);
        }

        bitvector channels(stored.address().channelCount());
        std::set<PatchRecord> keptRecords;
        for (const PatchRecord& record : inKeyOrder(records, patchKey))
            if (claimPatchChannels(channels, record.startChannel, record.channelCount))
                keptRecords.insert(record);
        std::set<ZrmPatchRecord> keptZrmRecords;
        for (const ZrmPatchRecord& record : inKeyOrder(stored.zrmPatchRecords(), zrmPatchKey))
            if (claimPatchChannels(channels, record.address, record.channelCount))
                keptZrmRecords.insert(record);

        const std::set<PatchRecord> storedRecords = stored.patchRecords();
        const std::set<ZrmPatchRecord> storedZrmRecords = stored.zrmPatchRecords();
        leftOut +=
            records.size() - keptRecords.size() + storedZrmRecords.size() - keptZrmRecords.size();
        if (keptRecords == storedRecords && keptZrmRecords == storedZrmRecords)
            continue;
        auto universe = universes.edit();
        for (const PatchRecord& record : storedRecords)
            universe->removePatchRecord(record);
        for (const PatchRecord& record : keptRecords)
            universe->addPatchRecord(record);
        for (const ZrmPatchRecord& record : storedZrmRecords)
            universe->removeZrmPatchRecord(record);
        for (const ZrmPatchRecord& record : keptZrmRecords)
            universe->addZrmPatchRecord(record);
    }
    if (leftOut != 0)
        _gDebugPrint("Patch repair: %zu patch records overlap others or run past their "
                     "universe and are left out\n",
                     leftOut);
}

void addControllerOutputUniverses(FixupContext& context)
{
    addMissingControllerUniverses(context.archiveVersion, context.dbId);
}
