#include "touch/appengine/station_project_data.h"

#include "project/pendax_project_resource_manager.h"

#include "components/lx_engine/playback/space_sort_order.h"

#include "model/group.h"
#include "model/object_display_names.h"
#include "model/programming/scene.h"
#include "model/project_properties.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "scheduling/scheduling_event.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QFile>

namespace {

using Touch::noId;
using Touch::spaceCapacity;

void setSpaceBit(Touch::IdBits& bits, std::uint32_t spaceId)
{
    if (spaceId < bits.size())
        bits.set(spaceId);
}

bool hasSpaceBit(const Touch::IdBits& bits, std::uint32_t spaceId)
{
    return spaceId < bits.size() && bits.test(spaceId);
}

// The default page set: the root space's scene recall page and nothing else.
PageSet rootSpacePageSet(Touch::SpaceId rootSpace)
{
    PageSet pages;
    pages.projectPages.clear();
    pages.welcomePageSettings = Touch::WelcomePageSettings();
    pages.defaultPage = PageIdentifier();
    pages.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, rootSpace)] = {
        PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})};
    return pages;
}

void pointZoneAtImage(Touch::WelcomePageZoneSettings& zone, const TouchStation& station,
                      std::uint8_t image)
{
    if (zone.mode == Touch::WelcomePageZoneMode::Image)
        zone.value = projectImageUrl(station.getImageResource(image));
}

void addPageSets(Touch::ProjectData& data, const TouchStation& station)
{
    for (PageSet pages : station.pageSets()) {
        pointZoneAtImage(pages.welcomePageSettings.zoneA, station, 0);
        pointZoneAtImage(pages.welcomePageSettings.zoneB, station, 1);
        data.pageSets.push_back(std::move(pages));
    }
    if (data.pageSets.empty())
        data.pageSets.push_back(rootSpacePageSet(data.rootSpace));
}

Touch::IdBits addSpaces(Touch::ProjectData& data, int dbId)
{
    Touch::IdBits visible(spaceCapacity);
    for (Archive::ObjectIterator<Space> spaces(dbId); spaces.next();) {
        const auto& space = spaces.get();
        if (!isSpaceInSubtree(space, data.rootSpace, dbId))
            continue;
        setSpaceBit(visible, spaces.id());
        Touch::SpaceEntry& entry = data.spaces[spaces.id()];
        entry.userNumber = std::int32_t(space->userId().number());
        entry.name = spaceDisplayName(spaces.id());
        entry.colour = space->getColour();
        const std::uint32_t parent = space->getLocation().spaceId;
        if (parent != noId)
            data.spaces[parent].childSpaces.insert(spaces.id());
    }
    for (const auto& [spaceId, order] : LxEngine::getSpaceSortOrder(visible, dbId))
        data.spaces[spaceId].sortOrder = std::int32_t(order);
    return visible;
}

void addScenes(Touch::ProjectData& data, const Touch::IdBits& visible, int dbId)
{
    for (Archive::ObjectIterator<Scene> scenes(dbId); scenes.next();) {
        const std::uint32_t spaceId = scenes.get()->location().spaceId;
        if (!hasSpaceBit(visible, spaceId))
            continue;
        data.spaces[spaceId].scenes[scenes.id()] = {
            std::int32_t(scenes.get()->userObjectId().number()), sceneDisplayName(*scenes.get())};
    }
}

void addGroups(Touch::ProjectData& data, int dbId)
{
    for (Archive::ObjectIterator<Group> groups(dbId); groups.next();) {
        const auto& group = groups.get();
        if (!isGroupInSubtree(*group, data.rootSpace, dbId))
            continue;
        data.groups[groups.id()] = {std::int32_t(group->userId().number()),
                                    groupDisplayName(groups.id()), group->getColour()};
        data.spaces[group->getSpaceId()].groups.insert(groups.id());
    }
}

void addEvents(Touch::ProjectData& data, int dbId)
{
    data.events.reserve(Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>(), dbId));
    for (Archive::ObjectIterator<Tovik::SchedulingEvent> events(dbId); events.next();) {
        const auto& event = events.get();
        Touch::EventDisplayRecord record;
        record.eventId = events.id();
        record.targetKind = event->targetType() == Tovik::SchedulingEvent::sceneTarget
                                ? Touch::EventDisplayRecord::sceneTarget
                                : Touch::EventDisplayRecord::otherTarget;
        record.targetId = std::int32_t(event->targetId());
        record.recurring = event->recurrencePattern().type() != Scheduling::RecurrenceType::None;
        data.events.push_back(record);
    }
}

void addStationSettings(Touch::ProjectData& data, const TouchStation& station)
{
    const TouchStation::ThemeKey theme = station.getTheme();
    data.theme = theme.first;
    data.themeRevision = theme.second;
    data.defaultSkin = station.getDefaultSkin();
    data.tagSkins = station.taggedSkins();
    data.accessCodeRequired = station.getAccessCodeRequired();
    data.accessCode = station.getAccessCode();
    data.pageNames = station.getPageNames();
    data.settingsShortcutVisible = station.isSettingsShortcutVisible();
    data.tagSetDisplayMode = station.getTagSetDisplayMode();
    data.visibleTagSets = station.visibleTagSets();
}

void addProjectProperties(Touch::ProjectData& data, int dbId)
{
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId, dbId);
    if (!properties)
        return;
    data.use12HourClock = properties->getLocaleData().use12HourClock;
    data.dateFormat = properties->getLocaleData().dateFormat;
}

void addImages(Touch::ProjectData& data, const TouchStation& station, int dbId)
{
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId, dbId);
    for (const std::uint8_t number : {std::uint8_t(0), std::uint8_t(1)}) {
        const QUuid image = station.getImageResource(number);
        if (image.isNull() || data.images.count(image) || !resources)
            continue;
        QFile file(resources->path(image));
        if (file.open(QIODevice::ReadOnly))
            data.images.emplace(image, file.readAll());
    }
}

} // namespace

QString projectImageUrl(const QUuid& image)
{
    return QStringLiteral("image://projectImages/") + image.toString(QUuid::WithoutBraces);
}

bool isSpaceInSubtree(const Archive::ConstObjectPtr<Space>& space, Touch::SpaceId ancestor,
                      int dbId)
{
    if (ancestor == noId || space.id() == ancestor)
        return true;
    std::uint32_t parent = space->getLocation().spaceId;
    // A chain longer than the space capacity is a cycle.
    for (std::size_t step = 0; step < spaceCapacity && parent != noId; ++step) {
        if (parent == ancestor)
            return true;
        const auto next = Archive::ConstObjectPtr<Space>::find(parent, dbId);
        if (!next)
            return false;
        parent = next->getLocation().spaceId;
    }
    return false;
}

bool isGroupInSubtree(const Group& group, Touch::SpaceId ancestor, int dbId)
{
    const std::uint32_t spaceId = group.getSpaceId();
    if (spaceId == noId)
        return false;
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId, dbId);
    return space && isSpaceInSubtree(space, ancestor, dbId);
}

Touch::IdBits stationVisibleSpaces(const TouchStation& station, int dbId)
{
    Touch::IdBits visible(spaceCapacity);
    const std::uint32_t root = station.getSpaceLocation().spaceId;
    if (root == noId) {
        visible.set();
        return visible;
    }
    for (Archive::ObjectIterator<Space> spaces(dbId); spaces.next();)
        if (isSpaceInSubtree(spaces.get(), root, dbId))
            setSpaceBit(visible, spaces.id());
    return visible;
}

std::vector<Touch::TagSetEntry> buildTagSetList(int dbId)
{
    std::vector<Touch::TagSetEntry> tagSets;
    for (Archive::ObjectIterator<TagSet> sets(dbId); sets.next();) {
        const auto& set = sets.get();
        if (!set->isEnabled())
            continue;
        Touch::TagSetEntry entry;
        entry.id = sets.id();
        entry.name = tagSetDisplayName(sets.id()).text;
        entry.userNumber = std::int32_t(set->userObjectId().number());
        entry.colour = set->getColour();
        entry.manualOverrideAllowed = set->canControlPanelEdit();
        entry.tags.reserve(set->tagIds().size());
        for (const std::uint32_t tagId : set->tagIds()) {
            const auto tag = Archive::ConstObjectPtr<Tag>::find(tagId, dbId);
            if (tag)
                entry.tags.push_back(
                    {tagId, tagDisplayName(*tag), std::int32_t(tag->userObjectId().number())});
        }
        tagSets.push_back(std::move(entry));
    }
    return tagSets;
}

std::unique_ptr<Touch::ProjectData> buildStationProjectData(std::uint32_t stationId, int dbId)
{
    auto data = std::make_unique<Touch::ProjectData>();
    const auto station = Archive::ConstObjectPtr<TouchStation>::find(stationId, dbId);
    if (!station)
        return data;
    data->rootSpace = station->getSpaceLocation().spaceId;
    addPageSets(*data, *station);
    const Touch::IdBits visible = addSpaces(*data, dbId);
    addScenes(*data, visible, dbId);
    addGroups(*data, dbId);
    data->tagSets = buildTagSetList(dbId);
    addEvents(*data, dbId);
    addStationSettings(*data, *station);
    addProjectProperties(*data, dbId);
    addImages(*data, *station, dbId);
    return data;
}
