#include "commands/operations/scene_timeline_operations.h"

#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"

#include "archive/object_access.h"

namespace TovikOperations {

namespace {

constexpr Archive::ArrayId timelineArray = 14;
constexpr Archive::ArrayId cuelistArray = 15;
constexpr Archive::ArrayId frameArrayArray = 9;
constexpr std::size_t timelineFrameArrayBits = 1000;
constexpr std::uint64_t noUsedObject = ~std::uint64_t(0);

void addCuelistFor(std::uint32_t timelineId)
{
    Archive::ObjectId cuelistId = timelineId;
    Archive::addObject(cuelistArray, cuelistId, Archive::ObjectPtr<Cuelist>::create());
}

} // namespace

Archive::ObjectPtr<Timeline> createTimeline()
{
    Archive::ObjectPtr<Timeline> timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setUserObjectId(UserObjectId(UsageTracker::claimNextId(timelineArray), QString()));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(timelineArray, id, timeline);
    addCuelistFor(id);
    return Archive::ObjectPtr<Timeline>::edit(id);
}

std::uint32_t copyTimeline(std::uint32_t timelineId, TimelineBuilder::OperationsMap& changes)
{
    const auto source = Archive::ConstObjectPtr<Timeline>::find(timelineId);
    if (!source)
        return Archive::INVALID_OBJECT;
    Archive::ObjectId copyId = Archive::INVALID_OBJECT;
    Archive::addObject(timelineArray, copyId, Archive::ObjectPtr<Timeline>::create());
    const Archive::ObjectPtr<Timeline> copy = Archive::ObjectPtr<Timeline>::edit(copyId);
    copy->setUserObjectId(UserObjectId(UsageTracker::claimNextId(timelineArray), QString()));
    copy->properties() = source->properties();
    copy->options() = source->options();
    TimelineBuilder::Operations& copyChanges = changes[copyId];

    const bitvector used = source->getElementIdMask();
    for (std::size_t at = used.find_first(); at != bitvector::npos; at = used.find_next(at)) {
        const std::uint32_t index = std::uint32_t(at);
        const TimelineEl& element = source->getElement(index);
        Archive::ObjectId frameArrayId = Archive::INVALID_OBJECT;
        const std::uint64_t usedObject = element.getUsedObject();
        if (usedObject != noUsedObject)
            Archive::addObject(frameArrayArray, frameArrayId,
                               Archive::ObjectPtr<FrameArray>::create(usedObject));
        const Timeline::Span span = source->getElementSpan(index);
        PendaxOperations::addTimelineElement(
            *copy, element, span.first, span.second, source->getElementFadeIn(index),
            source->getElementRelease(index), index, frameArrayId, QString(), copyChanges);
    }
    copy->look() = source->look();
    addCuelistFor(copyId);
    return copyId;
}

void deleteTimeline(std::uint32_t timelineId)
{
    // The calling thread's view, so that a timeline made earlier in the same transaction goes too.
    const auto timeline = Archive::ConstObjectPtr<Timeline>::findCurrent(timelineId);
    if (!timeline)
        return;
    UsageTracker::releaseId(timelineArray, timeline->userObjectId().number());
    const bitvector used = timeline->getElementIdMask();
    for (std::size_t at = used.find_first(); at != bitvector::npos; at = used.find_next(at)) {
        const std::uint32_t index = std::uint32_t(at);
        const TimelineEl& element = timeline->getElement(index);
        UsageTracker::updateLookUsage(timelineId, index, &element, nullptr);
        for (const FixOrGroupKey& key : element.linkedRows)
            UsageTracker::updateTargetUsage(key, timelineId, index, false);
        PendaxOperations::updateElementGuiFeatureUsage(element, false);
    }
    Archive::removeObject(timelineArray, timeline);
    if (const auto cuelist = Archive::ConstObjectPtr<Cuelist>::findCurrent(timelineId))
        Archive::removeObject(cuelistArray, cuelist);
    const bitvector frameArrays = timeline->getFrameArrayMask(timelineFrameArrayBits);
    for (std::size_t at = frameArrays.find_first(); at != bitvector::npos;
         at = frameArrays.find_next(at)) {
        if (const auto frameArray =
                Archive::ConstObjectPtr<FrameArray>::findCurrent(std::uint32_t(at)))
            Archive::removeObject(frameArrayArray, frameArray);
    }
}

} // namespace TovikOperations
