// Tags, tag sets and schedule events: which set owns a tag, what carries each tag, which events
// set a tag or recall a scene, and which days-of-week tag holds each weekday.
#include "appengine/usage_tracker_access.h"

#include "model/days_of_week_tag.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "zelkor_core/assertions.h"

using namespace UsageAccess;

namespace {

constexpr Archive::ArrayId skinStationKind = 50;
constexpr Archive::ArrayId scheduleEventKind = 52;
constexpr std::size_t defaultObjectSetSize = 4000;

FreeUserNumbers& tagPoolOf(TagUsage& record, std::uint32_t tagSetId)
{
    auto found = record.tagNumbers.find(tagSetId);
    if (found == record.tagNumbers.end())
        found = record.tagNumbers.emplace(tagSetId, FreeUserNumbers(usageNumberPoolSize)).first;
    return found->second;
}

// The tag's entry of a tag-indexed map of id sets, created with the kind's size.
bitvector& tagEntry(BitvectorMap& map, std::uint32_t tagId, Archive::ArrayId kind)
{
    auto found = map.find(tagId);
    if (found == map.end())
        found = map.emplace(tagId, bitvector(idSetSize(kind, defaultObjectSetSize))).first;
    return found->second;
}

void markTaggedObject(const bitvector& tags, std::uint32_t kind, std::uint32_t id, bool on)
{
    if (tags.none())
        return;
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    forEachSetBit(tags, [&](std::uint32_t tag) {
        BitvectorMap& kinds = record->taggedObjects[tag];
        assignBit(tagEntry(kinds, kind, kind), id, on);
    });
}

void markEventTag(const bitvector& tags, std::uint32_t eventId, bool on)
{
    if (tags.none())
        return;
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    forEachSetBit(tags, [&](std::uint32_t tag) {
        assignBit(tagEntry(record->eventsForTagLookup, tag, scheduleEventKind), eventId, on);
    });
}

void markStationSkinTags(std::uint32_t stationId, const std::set<std::uint32_t>& tags, bool on)
{
    if (tags.empty())
        return;
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    for (std::uint32_t tag : tags)
        assignBit(tagEntry(record->stationsWithSkinTag, tag, skinStationKind), stationId, on);
}

void markSceneEvent(std::uint32_t eventId, std::uint32_t sceneId, bool on)
{
    const Archive::ObjectPtr<SceneUsage> record = edit<SceneUsage>();
    if (!record)
        return;
    const auto found = record->eventsForScene.find(sceneId);
    if (found != record->eventsForScene.end())
        assignBit(found->second, eventId, on);
}

} // namespace

void UsageTracker::addTagSet(const TagSet& tagSet)
{
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    record->tagSetNumbers.markUsed(tagSet.userObjectId().number(), true);
    tagPoolOf(*record, tagSet.id);
    ++record->tagSetTypeCounts[static_cast<std::uint8_t>(tagSet.type())];
}

void UsageTracker::removeTagSet(const TagSet& tagSet)
{
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    record->tagNumbers.erase(tagSet.id);
    std::uint64_t& count = record->tagSetTypeCounts[static_cast<std::uint8_t>(tagSet.type())];
    if (count != 0)
        --count;
    record->tagSetNumbers.markFree(tagSet.userObjectId().number());
}

void UsageTracker::addTag(const Tag& tag, std::uint32_t tagSetId)
{
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    record->tagSetOfTag[tag.id] = tagSetId;
    tagPoolOf(*record, tagSetId).markUsed(tag.userObjectId().number(), true);
    record->taggedObjects[tag.id];
    tagEntry(record->stationsWithSkinTag, tag.id, skinStationKind);
    tagEntry(record->eventsForTagLookup, tag.id, scheduleEventKind);
    const Archive::ConstObjectPtr<DaysOfWeekTag> days(
        Archive::findCurrentObject(getArrayIdForType<Tag>(), tag.id));
    if (!days)
        return;
    for (std::uint8_t day = 0; day < DaysOfWeekTag::dayCount; ++day) {
        if (days->isDaySet(day))
            record->dayOfWeekTags[day] = std::int32_t(tag.id);
    }
}

void UsageTracker::removeTag(const Tag& tag)
{
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (!record)
        return;
    const auto owner = record->tagSetOfTag.find(tag.id);
    if (owner != record->tagSetOfTag.end()) {
        const auto pool = record->tagNumbers.find(owner->second);
        if (pool != record->tagNumbers.end())
            pool->second.markFree(tag.userObjectId().number());
    }
    const Archive::ConstObjectPtr<DaysOfWeekTag> days(
        Archive::findObject(getArrayIdForType<Tag>(), tag.id));
    if (days) {
        for (std::uint8_t day = 0; day < DaysOfWeekTag::dayCount; ++day) {
            if (days->isDaySet(day))
                record->dayOfWeekTags[day] = -1;
        }
    }
    record->tagSetOfTag.erase(tag.id);
    record->taggedObjects.erase(tag.id);
    record->eventsForTagLookup.erase(tag.id);
}

void UsageTracker::setDayOfWeekTag(std::int32_t tagId, std::uint8_t day)
{
    if (day > 6)
        return;
    const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>();
    if (record)
        record->dayOfWeekTags[day] = tagId;
}

void UsageTracker::addTaggedObject(const bitvector& tags, std::uint32_t kind, std::uint32_t id)
{
    markTaggedObject(tags, kind, id, true);
}

void UsageTracker::removeTaggedObject(const bitvector& tags, std::uint32_t kind, std::uint32_t id)
{
    markTaggedObject(tags, kind, id, false);
}

void UsageTracker::addEventTagUsage(const bitvector& tags, std::uint32_t eventId)
{
    markEventTag(tags, eventId, true);
}

void UsageTracker::removeEventTagUsage(const bitvector& tags, std::uint32_t eventId)
{
    markEventTag(tags, eventId, false);
}

void UsageTracker::addStationSkinTags(std::uint32_t stationId, const std::set<std::uint32_t>& tags)
{
    markStationSkinTags(stationId, tags, true);
}

void UsageTracker::removeStationSkinTags(std::uint32_t stationId,
                                         const std::set<std::uint32_t>& tags)
{
    markStationSkinTags(stationId, tags, false);
}

void UsageTracker::addSceneEvent(std::uint32_t eventId, std::uint32_t sceneId)
{
    ZELKOR_ASSERT(eventId != Archive::INVALID_OBJECT);
    markSceneEvent(eventId, sceneId, true);
}

void UsageTracker::removeSceneEvent(std::uint32_t eventId, std::uint32_t sceneId)
{
    ZELKOR_ASSERT(eventId != Archive::INVALID_OBJECT);
    markSceneEvent(eventId, sceneId, false);
}

std::uint32_t UsageTracker::getTagSetForTag(std::uint32_t tagId)
{
    if (tagId == Archive::INVALID_OBJECT)
        return Archive::INVALID_OBJECT;
    const Archive::ConstObjectPtr<TagUsage> record = current<TagUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->tagSetOfTag.find(tagId);
    return found == record->tagSetOfTag.end() ? Archive::INVALID_OBJECT : found->second;
}

std::int32_t UsageTracker::getDayOfWeekTag(std::uint8_t day)
{
    if (day > 6)
        return -1;
    const Archive::ConstObjectPtr<TagUsage> record = current<TagUsage>();
    return record ? record->dayOfWeekTags[day] : -1;
}

std::uint64_t UsageTracker::getTagSetCountOfType(std::uint8_t type)
{
    const Archive::ConstObjectPtr<TagUsage> record = committed<TagUsage>();
    if (!record)
        return 0;
    const auto found = record->tagSetTypeCounts.find(type);
    return found == record->tagSetTypeCounts.end() ? 0 : found->second;
}

BitvectorMap UsageTracker::getTaggedObjects(std::uint32_t tagId)
{
    const Archive::ConstObjectPtr<TagUsage> record = current<TagUsage>();
    if (!record)
        return {};
    const auto found = record->taggedObjects.find(tagId);
    return found == record->taggedObjects.end() ? BitvectorMap() : found->second;
}

std::uint64_t UsageTracker::countSceneTaggings()
{
    const Archive::ConstObjectPtr<TagUsage> record = current<TagUsage>();
    if (!record)
        return 0;
    std::uint64_t count = 0;
    for (const auto& tag : record->taggedObjects) {
        const auto scenes = tag.second.find(48);
        if (scenes != tag.second.end())
            count += scenes->second.count();
    }
    return count;
}

bitvector UsageTracker::getEventsForTag(std::uint32_t tagId)
{
    const Archive::ConstObjectPtr<TagUsage> oTagUsage = committed<TagUsage>();
    if (!oTagUsage)
        return bitvector();
    const auto it = oTagUsage->eventsForTagLookup.find(tagId);
    ZELKOR_ASSERT(it != oTagUsage->eventsForTagLookup.end());
    return it->second;
}

bitvector UsageTracker::getStationsWithSkinTag(std::uint32_t tagId)
{
    const Archive::ConstObjectPtr<TagUsage> oTagUsage = committed<TagUsage>();
    if (!oTagUsage)
        return bitvector();
    const auto it = oTagUsage->stationsWithSkinTag.find(tagId);
    ZELKOR_ASSERT(it != oTagUsage->stationsWithSkinTag.end());
    return it->second;
}

const bitvector& UsageTracker::getEventsForScene(std::uint32_t sceneId)
{
    const Archive::ConstObjectPtr<SceneUsage> record = current<SceneUsage>();
    if (!record)
        return emptyBitvector();
    const auto found = record->eventsForScene.find(sceneId);
    return found == record->eventsForScene.end() ? emptyBitvector() : found->second;
}
