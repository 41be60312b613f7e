// The tag-set, schedule and scene steps of the project fix-ups: the conversions of tag sets whose
// behaviour changed and the rebuild of their scheduled events, the removal of default tags from
// scenes, the option flags of timeline-scene timelines and the preset keys of static scenes.
#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"
#include "project/upgrade_passes.h"

#include "model/complex_schedule_tag.h"
#include "model/opening_times_tag_set.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "scheduling/event/extent.h"
#include "scheduling/scheduling_event.h"

#include "archive/archive_exception.h"
#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The preset-template state singleton of typed array 0.
constexpr Archive::ObjectId presetTemplateStateId = 18;
// The bits of a timeline-scene timeline's option flags that the scene now decides.
constexpr std::uint32_t timelineSceneClearedOption = 0x02;
constexpr std::uint32_t timelineSceneSetOption = 0x20;
// The error a tag-set array holding more objects than its ids allow raises.
constexpr int tagSetCapacityError = 16;

std::vector<Archive::ObjectId> tagSetIds(int dbId)
{
    std::vector<Archive::ObjectId> ids;
    auto tagSets = Archive::ObjectIterator<TagSet>::withPendingEdits(dbId);
    while (tagSets.next())
        ids.push_back(tagSets.id());
    return ids;
}

void checkTagSetCapacity(int dbId)
{
    const Archive::ArrayId arrayId = getArrayIdForType<TagSet>();
    if (Archive::objectCount(arrayId, dbId) > Archive::arrayIdLimit(arrayId, dbId))
        throw Archive::archive_exception(tagSetCapacityError, Archive::INVALID_OBJECT, arrayId,
                                         std::uint32_t(dbId));
}

void removeTagObject(int dbId, std::uint32_t tagId)
{
    if (const auto tag = Archive::findCurrentObject(getArrayIdForType<Tag>(), tagId, dbId))
        Archive::removeObject(getArrayIdForType<Tag>(), tag, dbId);
}

// The second tag goes; a new open tag numbered 2 lists the ids of the open periods.
void convertOpeningTimes(int dbId, Archive::ObjectId tagSetId)
{
    auto tagSet = Archive::ObjectPtr<OpeningTimesTagSet>::edit(tagSetId, dbId);
    if (!tagSet)
        return;
    std::vector<std::uint32_t> tags = tagSet->tagIds();
    if (tags.size() > 1) {
        removeTagObject(dbId, tags[1]);
        tags.erase(tags.begin() + 1);
    }
    auto openTag = Archive::ObjectPtr<ComplexScheduleTag>::create();
    openTag->setUserObjectId(UserObjectId(2, QCoreApplication::translate("QObject", "Open")));
    for (const OpenPeriod& period : tagSet->openPeriods())
        openTag->appendScheduledEvent(period.id);
    Archive::ObjectId openTagId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Tag>(), openTagId, openTag, dbId);
    tags.push_back(openTagId);
    tagSet->setTagIds(tags);
}

void removeTagsFromTouchStations(const std::vector<std::uint32_t>& tagIds, int dbId)
{
    Archive::EditIterator<TouchStation> stations(dbId);
    while (stations.next()) {
        TouchStation::TaggedSkins skins = stations.get()->taggedSkins();
        std::size_t removed = 0;
        for (const std::uint32_t tag : tagIds)
            removed += skins.erase(tag);
        if (removed != 0)
            stations.edit()->setTaggedSkins(skins);
    }
}

// The set and its tags go; scenes and touch stations lose those tags.
void removeHardwareInputTagSet(int dbId, Archive::ObjectId tagSetId)
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId, dbId);
    if (!tagSet)
        return;
    const std::vector<std::uint32_t> tags = tagSet->tagIds();
    Archive::removeObject(getArrayIdForType<TagSet>(), tagSet, dbId);
    for (const std::uint32_t tag : tags)
        removeTagObject(dbId, tag);
    removeTagsFromScenes(tags, dbId);
    removeTagsFromTouchStations(tags, dbId);
}

} // namespace

void fixupScheduleEndDates(FixupContext& context)
{
    // Older versions stored a sun-event end with a date that did not follow the sun: the date
    // becomes that of the end event resolved on the start date, not before the start time.
    context.services.setLocationFromProject(context.dbId);
    Archive::EditIterator<Tovik::SchedulingEvent> events(context.dbId);
    while (events.next()) {
        const Scheduling::Extent& extent = events.get()->extent();
        if (extent.getEndType() != Scheduling::EventEndType::AstronomicalEvent ||
            !extent.getEndDate().isValid())
            continue;
        const QDate startDate = extent.getStartDate();
        QTime startTime = extent.getStartTime();
        if (extent.getStartTimeType() == Scheduling::TimeType::Astronomical)
            startTime = context.services
                            .resolveAstroTime(extent.getStartAstroTime(), startDate, QTime())
                            .time();
        const QDateTime end =
            context.services.resolveAstroTime(extent.getEndAstroTime(), startDate, startTime);
        if (!end.isValid() || end.date() == extent.getEndDate())
            continue;
        events.edit()->extent().setEndDate(end.date());
    }
}

void fixupTagSets(FixupContext& context)
{
    const int dbId = context.dbId;
    checkTagSetCapacity(dbId);
    for (const Archive::ObjectId id : tagSetIds(dbId)) {
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(id, dbId);
        if (!tagSet)
            continue;
        switch (tagSet->type()) {
        case TagSet::Type::Occupancy:
        case TagSet::Type::Emergency:
            if (context.archiveVersion <= 357)
                Archive::ObjectPtr<TagSet>::edit(id, dbId)->setEditableByCalendar(false);
            break;
        case TagSet::Type::DayNight:
        case TagSet::Type::TwentyFourHourRhythm:
        case TagSet::Type::TypeOfDay:
        case TagSet::Type::Season:
            context.services.buildTagSet(id, dbId);
            break;
        case TagSet::Type::OpeningTimes:
            if (context.archiveVersion <= 382)
                convertOpeningTimes(dbId, id);
            break;
        case TagSet::Type::HardwareInput:
            removeHardwareInputTagSet(dbId, id);
            break;
        default:
            break;
        }
    }
}

void removeDefaultSceneTags(FixupContext& context)
{
    std::vector<std::uint32_t> defaultTags;
    auto tagSets = Archive::ObjectIterator<TagSet>::withPendingEdits(context.dbId);
    while (tagSets.next()) {
        const TagSet& tagSet = *tagSets.get();
        const bool kind =
            tagSet.type() == TagSet::Type::Emergency || tagSet.type() == TagSet::Type::RotaryDial;
        if (kind && !tagSet.tagIds().empty())
            defaultTags.push_back(tagSet.tagIds().front());
    }
    if (!defaultTags.empty())
        removeTagsFromScenes(defaultTags, context.dbId);
}

void fixupTimelineSceneOptions(FixupContext& context)
{
    auto scenes = Archive::ObjectIterator<Scene>::withPendingEdits(context.dbId);
    while (scenes.next()) {
        if (scenes.get()->type() != Scene::Timeline)
            continue;
        const std::uint32_t timelineId = scenes.get()->content();
        const auto timeline =
            Archive::ConstObjectPtr<Timeline>::findCurrent(timelineId, context.dbId);
        if (!timeline)
            continue;
        const std::uint32_t flags =
            (timeline->options().flags & ~timelineSceneClearedOption) | timelineSceneSetOption;
        if (flags != timeline->options().flags)
            Archive::ObjectPtr<Timeline>::edit(timelineId, context.dbId)->options().flags = flags;
    }
}

void fixupStaticScenePresetKeys(FixupContext& context)
{
    auto state = Archive::ObjectPtr<PresetTemplateState>::edit(presetTemplateStateId, context.dbId);
    if (!state)
        return;
    auto scenes = Archive::ObjectIterator<Scene>::withPendingEdits(context.dbId);
    while (scenes.next()) {
        if (scenes.get()->type() != Scene::Static)
            continue;
        const QUuid uuid = presetUuidFromNumber(scenes.id());
        if (state->templateIds.count(uuid) == 0)
            state->templateIds.emplace(uuid, nextFreePresetKey(*state));
    }
}
