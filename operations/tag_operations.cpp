#include "operations/tag_operations.h"

#include "operations/integration_services.h"
#include "operations/schedule_event_removal.h"

#include "appengine/usage_tracker.h"

#include "model/integrations/integration_property_library.h"
#include "model/interface/page_set.h"
#include "model/programming/schedule_view_state.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/taggable_object.h"
#include "model/touch_station.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"

#include <map>
#include <set>
#include <vector>

namespace TagOperations {

namespace {

constexpr Archive::ArrayId scheduleViewArray = 35;

// Whether the committed tag is known to the usage records (they answer its users).
bool isRegisteredTag(std::uint32_t tagId)
{
    return tagId != Archive::INVALID_OBJECT &&
           UsageTracker::getTagSetForTag(tagId) != Archive::INVALID_OBJECT &&
           Archive::ConstObjectPtr<Tag>::find(tagId);
}

bool clearZone(Touch::WelcomePageZoneSettings& zone, std::uint32_t tagSetId)
{
    if (zone.mode != Touch::WelcomePageZoneMode::TagsPanel)
        return false;
    bool ok = false;
    const uint shown = zone.value.toUInt(&ok);
    if ((ok ? shown : 0u) != tagSetId)
        return false;
    zone = Touch::WelcomePageZoneSettings();
    return true;
}

void clearTagSetFromStations(std::uint32_t tagSetId)
{
    Archive::EditIterator<TouchStation> stations;
    while (stations.next()) {
        const TouchStation& current = *stations.get();
        std::vector<PageSet> pages = current.pageSets();
        bool pagesChanged = false;
        for (PageSet& record : pages)
            pagesChanged = clearTagSetReferences(record, tagSetId) || pagesChanged;
        const bool skinSet = current.getSkinTagSetId() == tagSetId;
        const bool listed =
            tagSetId < current.visibleTagSets().size() && current.visibleTagSets().test(tagSetId);
        if (!pagesChanged && !skinSet && !listed)
            continue;
        const Archive::ObjectPtr<TouchStation> station = stations.edit();
        if (pagesChanged)
            station->setPageSets(pages);
        if (skinSet)
            station->setSkinTagSetId(Archive::INVALID_OBJECT);
        if (listed) {
            TouchStation::Bits bits = station->visibleTagSets();
            bits.reset(tagSetId);
            station->setVisibleTagSets(bits);
        }
    }
}

void removeFromInteractions(std::uint32_t tagSetId)
{
    const Archive::ObjectPtr<IntegrationPropertyLibrary> library(Archive::editObject(
        getArrayIdForType<IntegrationPropertyLibrary>(), IntegrationPropertyLibrary::fixedId));
    if (library)
        library->removeTagSet(tagSetId);
    if (PendaxOperations::IntegrationBindingCleanUp* cleanUp =
            PendaxOperations::IntegrationBindingCleanUp::instance())
        cleanUp->resetUnavailableIntegrationKinds();
}

// Clears the tags of the set on every object that carries one of them, each object edited once.
void clearTagsOnObjects(const std::vector<std::uint32_t>& tagIds)
{
    std::map<std::uint32_t, bitvector> objectsByArray;
    std::vector<std::uint32_t> registered;
    for (const std::uint32_t tagId : tagIds) {
        if (!isRegisteredTag(tagId))
            continue;
        registered.push_back(tagId);
        for (const auto& [arrayId, objectIds] : UsageTracker::getTaggedObjects(tagId)) {
            bitvector& all = objectsByArray[arrayId];
            if (all.size() < objectIds.size())
                all.resize(objectIds.size());
            for (const std::size_t id : Zelkor::setBitIds(objectIds))
                all.set(id);
        }
    }
    for (const auto& [arrayId, objectIds] : objectsByArray) {
        for (const std::size_t id : Zelkor::setBitIds(objectIds)) {
            const Archive::ConstObjectPtr<TaggableObject> current(
                Archive::findCurrentObject(arrayId, Archive::ObjectId(id)));
            if (!current)
                continue;
            const Archive::ObjectPtr<TaggableObject> object(
                Archive::editObject(arrayId, Archive::ObjectId(id)));
            for (const std::uint32_t tagId : registered)
                object->setTag(tagId, false);
        }
    }
}

// deleteTag; the objects are left alone when the caller cleared the tag on them already.
void removeTag(std::uint32_t tagId, bool clearObjects)
{
    const auto tag = Archive::ConstObjectPtr<Tag>::findCurrent(tagId);
    if (!tag)
        return;
    if (isRegisteredTag(tagId)) {
        if (clearObjects)
            clearTagsOnObjects({tagId});
        deleteTagEvents(tagId);
        const bitvector stations = UsageTracker::getStationsWithSkinTag(tagId);
        for (const std::size_t id : Zelkor::setBitIds(stations)) {
            if (!Archive::ConstObjectPtr<TouchStation>::findCurrent(Archive::ObjectId(id)))
                continue;
            const auto station = Archive::ObjectPtr<TouchStation>::edit(Archive::ObjectId(id));
            TouchStation::TaggedSkins skins = station->taggedSkins();
            if (skins.erase(tagId) != 0)
                station->setTaggedSkins(skins);
        }
    }
    const std::uint32_t owner = UsageTracker::getTagSetForTag(tagId);
    if (Archive::ConstObjectPtr<TagSet>::findCurrent(owner))
        Archive::ObjectPtr<TagSet>::edit(owner)->removeTag(tagId);
    if (const auto committed = Archive::ConstObjectPtr<Tag>::find(tagId))
        UsageTracker::removeTag(*committed);
    Archive::removeObject(getArrayIdForType<Tag>(),
                          Archive::findCurrentObject(getArrayIdForType<Tag>(), tagId));
}

} // namespace

bool clearTagSetReferences(PageSet& pages, std::uint32_t tagSetId)
{
    const bool first = clearZone(pages.welcomePageSettings.zoneA, tagSetId);
    const bool second = clearZone(pages.welcomePageSettings.zoneB, tagSetId);
    return first || second;
}

void deleteTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId);
    if (!tagSet)
        return;
    clearTagSetFromStations(tagSetId);
    clearTagsOnObjects(tagSet->tagIds());
    for (const std::uint32_t tagId : tagSet->tagIds())
        removeTag(tagId, false);
    UsageTracker::removeTagSet(*tagSet);
    removeFromInteractions(tagSetId);
    const Archive::ObjectPtr<ScheduleViewState> view(
        Archive::editObject(scheduleViewArray, ScheduleViewState::singletonId));
    if (view)
        view->setTagSetVisible(tagSetId, false);
    // The set was edited above: remove the version the transaction holds now.
    Archive::removeObject(getArrayIdForType<TagSet>(),
                          Archive::findCurrentObject(getArrayIdForType<TagSet>(), tagSetId));
}

void deleteTag(std::uint32_t tagId)
{
    removeTag(tagId, true);
}

void deleteTagEvents(std::uint32_t tagId)
{
    if (!isRegisteredTag(tagId))
        return;
    const bitvector events = UsageTracker::getEventsForTag(tagId);
    for (const std::size_t eventId : Zelkor::setBitIds(events))
        PendaxOperations::deleteScheduleEvent(std::uint32_t(eventId));
}

void setTagSetEnabled(std::uint32_t tagSetId, bool enabled)
{
    if (!Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId))
        return;
    const auto tagSet = Archive::ObjectPtr<TagSet>::edit(tagSetId);
    tagSet->setEnabled(enabled);
    if (enabled)
        return;
    for (const std::uint32_t tagId : tagSet->tagIds()) {
        if (!isRegisteredTag(tagId))
            continue;
        const bitvector stations = UsageTracker::getStationsWithSkinTag(tagId);
        for (const std::size_t id : Zelkor::setBitIds(stations)) {
            if (!Archive::ConstObjectPtr<TouchStation>::findCurrent(Archive::ObjectId(id)))
                continue;
            const auto station = Archive::ObjectPtr<TouchStation>::edit(Archive::ObjectId(id));
            std::set<std::uint32_t> skinTags;
            for (const auto& entry : station->taggedSkins())
                skinTags.insert(entry.first);
            UsageTracker::removeStationSkinTags(std::uint32_t(id), skinTags);
            station->setTaggedSkins({});
        }
    }
}

std::pair<int, int> moveTagInTagSet(std::uint32_t tagSetId, int from, int to)
{
    if (!Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId))
        return {-1, -1};
    return Archive::ObjectPtr<TagSet>::edit(tagSetId)->moveTag(from, to);
}

std::uint32_t tagCountOfTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    return tagSet ? std::uint32_t(tagSet->tagCount()) : 0u;
}

bool isValidTagSetTimeout(std::uint32_t seconds)
{
    return seconds <= maxTagSetTimeout;
}

void toggleTagOnObjects(std::uint32_t arrayId, const bitvector& objectIds, std::uint32_t tagId)
{
    if (tagId >= tagIdLimit)
        return;
    bitvector tags(tagIdLimit);
    tags.set(tagId);
    for (const std::size_t id : Zelkor::setBitIds(objectIds)) {
        const Archive::ConstObjectPtr<TaggableObject> current(
            Archive::findCurrentObject(arrayId, Archive::ObjectId(id)));
        if (!current)
            continue;
        const Archive::ObjectPtr<TaggableObject> object(
            Archive::editObject(arrayId, Archive::ObjectId(id)));
        if (object->hasTag(tagId))
            UsageTracker::removeTaggedObject(tags, arrayId, std::uint32_t(id));
        else
            UsageTracker::addTaggedObject(tags, arrayId, std::uint32_t(id));
        object->toggleTag(tagId);
    }
}

} // namespace TagOperations
