#include "operations/timeline_clean_up.h"

#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/timeline.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace {

constexpr Archive::ArrayId cleanUpFrameArrayKind = 9;

TimelineElementRecord& recordOf(TimelineCleanUpRecord& record, std::uint32_t timelineId,
                                std::uint32_t index)
{
    auto& elements = record[timelineId];
    auto found = elements.find(index);
    if (found == elements.end()) {
        found = elements.emplace(index, TimelineElementRecord()).first;
        found->second.elementIndex = index;
    }
    return found->second;
}

// Keeps the whole element in the record and removes it with its frame array. Keys an earlier
// removal took from this element stay among the saved targets, so the restore brings them back.
void removeWholeElement(Timeline& timeline, std::uint32_t index, TimelineElementRecord& saved,
                        TimelineBuilder::Operations& ops)
{
    const std::set<FixOrGroupKey> earlierKeys = saved.parameters.linkedRows;
    saved.parameters = timeline.getElement(index);
    saved.parameters.linkedRows.insert(earlierKeys.begin(), earlierKeys.end());
    const Timeline::Span span = timeline.getElementSpan(index);
    saved.start = span.first;
    saved.end = span.second;
    const Timeline::Span timing = timeline.getElementTiming(index);
    saved.fadeIn = timing.first;
    saved.release = timing.second;
    saved.frameArrayId = std::int32_t(timeline.getElementFrameArray(index));
    saved.name = timeline.getElementName(index);
    PendaxOperations::removeTimelineElement(timeline, index, ops);
    if (saved.frameArrayId != -1)
        PendaxOperations::removeFrameArray(std::uint32_t(saved.frameArrayId),
                                           saved.removedFrameArray, ops);
}

void restoreWholeElement(Timeline& timeline, const TimelineElementRecord& saved,
                         TimelineBuilder::Operations& ops)
{
    if (saved.frameArrayId != -1)
        PendaxOperations::restoreFrameArray(saved.removedFrameArray, ops);
    PendaxOperations::addTimelineElement(timeline, saved.parameters, saved.start, saved.end,
                                         saved.fadeIn, saved.release, saved.elementIndex,
                                         std::uint32_t(saved.frameArrayId), saved.name, ops);
}

} // namespace

namespace PendaxOperations {

std::uint32_t countFrameArraysOfTimeline(std::uint32_t timelineId)
{
    const auto timeline = Archive::ConstObjectPtr<Timeline>::findCurrent(timelineId);
    if (!timeline)
        return 0;
    std::uint32_t count = 0;
    const bitvector elements = timeline->getElementIdMask();
    for (const std::size_t index : Zelkor::setBitIds(elements)) {
        if (timeline->getElement(std::uint32_t(index)).usesFrameArray())
            ++count;
    }
    return count;
}

std::uint32_t countFrameArraysOfTimelines(const bitvector& timelineIds)
{
    std::uint32_t count = 0;
    for (const std::size_t id : Zelkor::setBitIds(timelineIds))
        count += countFrameArraysOfTimeline(std::uint32_t(id));
    return count;
}

void removeFrameArray(std::uint32_t frameArrayId, Archive::ConstObjectPtr<FrameArray>& removed,
                      TimelineBuilder::Operations& operations)
{
    removed = Archive::ConstObjectPtr<FrameArray>::find(frameArrayId);
    if (removed)
        Archive::removeObject(cleanUpFrameArrayKind, removed);
    operations.addCode(frameArrayId);
}

void restoreFrameArray(const Archive::ConstObjectPtr<FrameArray>& removed,
                       TimelineBuilder::Operations& operations)
{
    if (!removed)
        return;
    Archive::restoreObject(cleanUpFrameArrayKind, removed, 0xFFFFFFFFu);
    operations.addFrameArrayCreated(removed.id());
}

void removeTargetFromTimelines(std::uint64_t targetKey, TimelineCleanUpRecord& record,
                               TimelineBuilder::OperationsMap& changes)
{
    // A copy: the walk changes the usage it reads.
    const FixOrGroupKey key = FixOrGroupKey::fromValue(targetKey);
    const TimelineElementSets playing = UsageTracker::getTargetElements(key);
    for (const auto& timelineElements : playing) {
        const auto timeline = Archive::editObject<Timeline>(timelineElements.first);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& ops = changes[timelineElements.first];
        for (const std::uint32_t index : timelineElements.second) {
            TimelineElementRecord& saved = recordOf(record, timelineElements.first, index);
            if (timeline->getElement(index).linkedRows.size() < 2) {
                removeWholeElement(*timeline, index, saved, ops);
                continue;
            }
            saved.parameters.linkedRows.insert(key);
            timeline->removeElementTarget(index, targetKey, ops);
            UsageTracker::updateTargetUsage(key, timelineElements.first, index, false);
        }
    }
}

void restoreTargetInTimelines(const TimelineCleanUpRecord& record,
                              TimelineBuilder::OperationsMap& changes)
{
    for (const auto& timelineRecords : record) {
        const auto timeline = Archive::editObject<Timeline>(timelineRecords.first);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& ops = changes[timelineRecords.first];
        for (const auto& entry : timelineRecords.second) {
            const TimelineElementRecord& saved = entry.second;
            if (saved.parameters.type() != -1) {
                restoreWholeElement(*timeline, saved, ops);
                continue;
            }
            for (const FixOrGroupKey& key : saved.parameters.linkedRows) {
                timeline->addElementTarget(entry.first, key.value(), ops);
                UsageTracker::updateTargetUsage(key, timelineRecords.first, entry.first, true);
            }
        }
    }
}

void removeTimelineElements(const std::map<std::uint32_t, std::set<std::uint32_t>>& elements,
                            TimelineCleanUpRecord& record, TimelineBuilder::OperationsMap& changes)
{
    for (const auto& timelineElements : elements) {
        const auto timeline = Archive::editObject<Timeline>(timelineElements.first);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& ops = changes[timelineElements.first];
        for (const std::uint32_t index : timelineElements.second)
            removeWholeElement(*timeline, index, recordOf(record, timelineElements.first, index),
                               ops);
    }
}

void restoreTimelineElements(const TimelineCleanUpRecord& record,
                             TimelineBuilder::OperationsMap& changes)
{
    for (const auto& timelineRecords : record) {
        const auto timeline = Archive::editObject<Timeline>(timelineRecords.first);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& ops = changes[timelineRecords.first];
        for (const auto& entry : timelineRecords.second)
            restoreWholeElement(*timeline, entry.second, ops);
    }
}

} // namespace PendaxOperations
