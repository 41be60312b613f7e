#include "operations/station_page_operations.h"

#include "appengine/usage_tracker.h"

#include "project/resource_kind.h"

#include "model/group.h"
#include "model/interface/welcome_page_zone_settings.h"
#include "model/touch_station.h"

#include "zelkor_core/resource_manager.h"

#include "archive/object_access.h"

#include <functional>

namespace PendaxOperations {

namespace {

using SpacePredicate = std::function<bool(std::uint32_t spaceId)>;
using OwnerPredicate = std::function<bool(const Touch::FixturePageKey& owner)>;

// Drops the fixture pages of every owner the test names; answers whether any went.
bool dropPageOwners(PageSet& pageSet, const OwnerPredicate& drop)
{
    bool dropped = false;
    for (auto owner = pageSet.fixturePages.begin(); owner != pageSet.fixturePages.end();) {
        if (drop(owner->first)) {
            owner = pageSet.fixturePages.erase(owner);
            dropped = true;
        } else {
            ++owner;
        }
    }
    return dropped;
}

// A zone that shows the scenes of a space the test names shows nothing afterwards. The zone's
// value is the space id; one that is no number counts as space 0.
bool clearSceneZoneIf(Touch::WelcomePageZoneSettings& zone, const SpacePredicate& test)
{
    if (zone.mode != Touch::WelcomePageZoneMode::ScenesPanel)
        return false;
    bool isNumber = false;
    std::uint32_t spaceId = zone.value.toUInt(&isNumber);
    if (!isNumber)
        spaceId = 0;
    if (!test(spaceId))
        return false;
    zone = Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::Nothing, QVariant());
    return true;
}

bool clearSceneZonesIf(PageSet& pageSet, const SpacePredicate& test)
{
    const bool zoneA = clearSceneZoneIf(pageSet.welcomePageSettings.zoneA, test);
    const bool zoneB = clearSceneZoneIf(pageSet.welcomePageSettings.zoneB, test);
    return zoneA || zoneB;
}

// The space a group belongs to: a space group's space, INVALID_OBJECT for any other group. A
// group that no longer exists belongs to no space, so its pages stay wherever its station goes.
std::uint32_t spaceOfGroup(std::uint32_t groupId)
{
    const Archive::ConstObjectPtr<Group> group = Archive::findCurrentObject<Group>(groupId);
    return group ? group->getSpaceId() : Archive::INVALID_OBJECT;
}

Archive::ConstObjectPtr<TouchStation> currentTouchStation(std::size_t stationId)
{
    return Archive::findCurrentObject<TouchStation>(std::uint32_t(stationId));
}

// Replaces one touch station's page sets by normalised copies of the list.
void writeStationPages(std::uint32_t stationId, const PageSetList& pages)
{
    if (!Archive::findCurrentObject<TouchStation>(stationId))
        return;
    const Archive::ObjectPtr<TouchStation> station = Archive::editObject<TouchStation>(stationId);
    if (!station || &station->pageSets() == &pages)
        return;
    PageSetList copy = pages;
    for (PageSet& pageSet : copy)
        pageSet.normaliseSelection();
    station->setPageSets(copy);
}

// Applies the edit to a copy of each station's page sets and writes the stations it changed.
void editStationPages(const bitvector& stationIds, const std::function<bool(PageSet&)>& edit)
{
    for (const std::size_t stationId : Zelkor::setBitIds(stationIds)) {
        const Archive::ConstObjectPtr<TouchStation> station = currentTouchStation(stationId);
        if (!station)
            continue;
        PageSetList pages = station->pageSets();
        bool changed = false;
        for (PageSet& pageSet : pages)
            changed = edit(pageSet) || changed;
        if (changed)
            writeStationPages(std::uint32_t(stationId), pages);
    }
}

} // namespace

PageSetList filterPagesForSpace(const PageSetList& pages, std::uint32_t spaceId)
{
    const bitvector allowed = UsageTracker::getSubSpaces(spaceId, {1, true});
    const SpacePredicate outside = [&](std::uint32_t id) { return !Zelkor::testBit(allowed, id); };
    const OwnerPredicate foreign = [&](const Touch::FixturePageKey& owner) {
        if (owner.kind == Touch::FixturePageKey::SpaceOwner)
            return outside(owner.id);
        if (owner.kind != Touch::FixturePageKey::GroupOwner)
            return false;
        const std::uint32_t groupSpace = spaceOfGroup(owner.id);
        return groupSpace != Archive::INVALID_OBJECT && outside(groupSpace);
    };
    PageSetList filtered = pages;
    for (PageSet& pageSet : filtered) {
        dropPageOwners(pageSet, foreign);
        clearSceneZonesIf(pageSet, outside);
    }
    return filtered;
}

void refilterStationPages(const bitvector& stationIds)
{
    for (const std::size_t stationId : Zelkor::setBitIds(stationIds)) {
        const Archive::ConstObjectPtr<TouchStation> station = currentTouchStation(stationId);
        if (!station)
            continue;
        const PageSetList filtered =
            filterPagesForSpace(station->pageSets(), station->getSpaceLocation().spaceId);
        if (filtered == station->pageSets())
            continue;
        const Archive::ObjectPtr<TouchStation> writable =
            Archive::editObject<TouchStation>(std::uint32_t(stationId));
        if (writable)
            writable->setPageSets(filtered);
    }
}

void removeSpacesFromStationPages(const bitvector& spaceIds, const bitvector& stationIds)
{
    editStationPages(stationIds, [&](PageSet& pageSet) {
        const bool pagesDropped = dropPageOwners(pageSet, [&](const Touch::FixturePageKey& owner) {
            return owner.kind == Touch::FixturePageKey::SpaceOwner &&
                   Zelkor::testBit(spaceIds, owner.id);
        });
        const bool zonesCleared = clearSceneZonesIf(
            pageSet, [&](std::uint32_t spaceId) { return Zelkor::testBit(spaceIds, spaceId); });
        return pagesDropped || zonesCleared;
    });
}

void removeGroupsFromStationPages(const bitvector& groupIds, const bitvector& stationIds)
{
    editStationPages(stationIds, [&](PageSet& pageSet) {
        return dropPageOwners(pageSet, [&](const Touch::FixturePageKey& owner) {
            return owner.kind == Touch::FixturePageKey::GroupOwner &&
                   Zelkor::testBit(groupIds, owner.id);
        });
    });
}

bool clearSpaceSelection(Touch::WelcomePageZoneSettings& selection, const bitvector& spaceIds)
{
    return clearSceneZoneIf(
        selection, [&](std::uint32_t spaceId) { return Zelkor::testBit(spaceIds, spaceId); });
}

void setStationPages(const bitvector& stationIds, const PageSetList& pages)
{
    for (const std::size_t stationId : Zelkor::setBitIds(stationIds))
        writeStationPages(std::uint32_t(stationId), pages);
}

void setStationImage(std::uint8_t key, TouchStation& station, ResourceManager& resources,
                     const QString& path)
{
    if (station.getImagePath(key) == path)
        return;
    const QUuid former = station.getImageResource(key);
    if (!former.isNull())
        resources.addReference(former, StationImageResource, false);
    if (path.isEmpty()) {
        station.setImageResource(key, QUuid());
        station.setImagePath(key, QString());
        return;
    }
    const QUuid resource = resources.addFile(path);
    station.setImageResource(key, resource);
    station.setImagePath(key, path);
    resources.addReference(resource, StationImageResource, true);
}

} // namespace PendaxOperations
