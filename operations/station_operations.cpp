#include "operations/station_operations.h"

#include "operations/remote_device_operations.h"
#include "operations/remote_device_spec.h"
#include "operations/station_page_operations.h"
#include "operations/theme_library_access.h"

#include "appengine/usage_tracker.h"

#include "model/touch_station.h"

#include "archive/object_access.h"

#include <QDebug>

#include <memory>
#include <utility>

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId stationArrayId = 50;
constexpr std::size_t stationIdSetSize = 100;
constexpr std::uint8_t unknownStationModelCode = 255;

StationModelCodeFunction& installedStationModelCodes()
{
    static StationModelCodeFunction function;
    return function;
}

// The handle of a station made outside the database.
Archive::ObjectPtr<Station> stationHandle(Station* station)
{
    return Archive::ObjectPtr<Station>(std::shared_ptr<Station>(station));
}

} // namespace

void setStationModelCodeFunction(StationModelCodeFunction function)
{
    installedStationModelCodes() = std::move(function);
}

std::uint8_t stationModelCode(const QUuid& modelId)
{
    const StationModelCodeFunction& function = installedStationModelCodes();
    if (!function) {
        qWarning() << "No station catalogue installed: station model" << modelId
                   << "counts as unknown.";
        return unknownStationModelCode;
    }
    return function(modelId);
}

std::uint32_t createStation(const StationCreationParameters& parameters)
{
    std::unique_ptr<Station> station = createStationForModel(parameters.model);
    if (!station)
        return Archive::INVALID_OBJECT;
    return initialiseNewStation(stationHandle(station.release()), parameters);
}

std::uint32_t copyStation(std::uint32_t sourceId, const StationCreationParameters& parameters)
{
    const Archive::ConstObjectPtr<Station> source =
        Archive::ConstObjectPtr<Station>::find(sourceId);
    if (!source)
        return Archive::INVALID_OBJECT;
    return initialiseNewStation(stationHandle(static_cast<Station*>(source->clone())), parameters);
}

std::uint32_t initialiseNewStation(const Archive::ObjectPtr<Station>& station,
                                   const StationCreationParameters& parameters)
{
    station->setUserObjectId(UserObjectId(parameters.number, parameters.name));
    station->setSpaceLocation(parameters.location);
    if (auto* touch = dynamic_cast<TouchStation*>(station.get())) {
        if (&touch->pageSets() != &parameters.pages)
            touch->setPageSets(parameters.pages);
    }
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(stationArrayId, id, station);
    UsageTracker::addStation(*station);
    UsageTracker::claimId(stationArrayId, parameters.number, true, id);
    return id;
}

std::uint32_t createTouchStationRemoteDevice(const StationCreationParameters& parameters,
                                             std::uint32_t stationId)
{
    RemoteDeviceSpec spec;
    spec.type = stationModelCode(parameters.model.id);
    if (spec.type == unknownStationModelCode)
        return Archive::INVALID_OBJECT;
    spec.number = std::uint8_t(parameters.number & 0xFFu);
    spec.controller = parameters.controller;
    spec.ids = {stationId};
    return createRemoteDevice(spec);
}

void applyDefaultTouchTheme(std::uint32_t stationId, const ThemeLibraryAccess& themes)
{
    const QUuid uuid = themes.defaultThemeId();
    const std::optional<ThemeLibraryAccess::Theme> theme = themes.findTheme(uuid);
    if (!theme || !Archive::findCurrentObject<TouchStation>(stationId))
        return;
    const Archive::ObjectPtr<TouchStation> station = Archive::editObject<TouchStation>(stationId);
    if (!station)
        return;
    station->setTheme({uuid, std::uint32_t(theme->revision)});
    // A theme that lists no skin leaves the station on none.
    station->setDefaultSkin(theme->skinIds.empty() ? Touch::noSkin : theme->skinIds.front());
}

RemovedStation removeStation(std::uint32_t stationId)
{
    RemovedStation removed;
    const Archive::ConstObjectPtr<Station> station = Archive::findCurrentObject<Station>(stationId);
    if (!station)
        return removed;
    const std::uint32_t deviceId = UsageTracker::findRemoteDevice(stationId);
    if (deviceId != Archive::INVALID_OBJECT)
        removed.remoteDevice = removeRemoteDevice(deviceId);
    removed.station = station;
    Archive::removeObject(stationArrayId, station);
    UsageTracker::removeStation(*station);
    UsageTracker::releaseId(stationArrayId, station->userObjectId().number(), stationId);
    return removed;
}

RemovedStationList removeStations(const bitvector& stationIds)
{
    RemovedStationList removed;
    removed.reserve(stationIds.count());
    for (const std::size_t stationId : Zelkor::setBitIds(stationIds))
        removed.push_back(removeStation(std::uint32_t(stationId)));
    return removed;
}

void restoreStation(const RemovedStation& removed)
{
    if (!removed.station)
        return;
    const Station& station = *removed.station;
    Archive::restoreObject(stationArrayId, removed.station, Archive::INVALID_OBJECT);
    UsageTracker::addStation(station);
    UsageTracker::claimId(stationArrayId, station.userObjectId().number(), false, station.id);
    if (removed.remoteDevice)
        restoreRemoteDevice(removed.remoteDevice);
}

void restoreStations(RemovedStationList& removed)
{
    for (const RemovedStation& record : removed)
        restoreStation(record);
    removed.clear();
}

void setStationLocations(StationLocationList& locations)
{
    swapStationLocations(locations);
    bitvector moved(stationIdSetSize);
    for (const StationLocation& entry : locations)
        Zelkor::setBit(moved, entry.objectId, true);
    refilterStationPages(moved);
}

} // namespace PendaxOperations
