// The activation check of timelines: elements that overlap on a shared target or play a deleted
// media clip are repaired, the time index is built and a full rebuild is recorded.
#include "model/programming/timeline.h"

#include "model/programming/cuelist.h"
#include "model/programming/media_params.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline_checks.h"
#include "model/programming/timeline_el_type.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"

#include "zelkor_core/debug_print.h"

#include <iterator>
#include <set>
#include <vector>

namespace {

// The typed array of media clips.
constexpr Archive::ArrayId mediaClipArray = 7;

// The intervals already placed on one target: start -> end.
using TargetIntervals = std::map<std::int32_t, std::int32_t>;

std::uint32_t mediaClipOf(const TimelineEl& el)
{
    const auto* media = el.value.recordAs<MediaParams>();
    return media ? media->clip : 0xFFFFFFFFu;
}

void printRemoval()
{
    _gDebugPrint("Fragment error, need to remove element\n");
}

void printStartMove()
{
    _gDebugPrint("Fragment error, moving start time to align with end of previous element\n");
}

} // namespace

void Timeline::checkTimeline(int dbId, Operations& ops, RepairLog& repairs)
{
    std::map<std::uint64_t, TargetIntervals> intervals;
    std::vector<std::uint32_t> ids;
    m_elements.forEach([&ids](const TimelineFragment& element) { ids.push_back(element.getId()); });
    for (std::uint32_t id : ids) {
        TimelineFragment& element = fragment(id);
        const std::int32_t type = element.element.type();
        const std::uint32_t clip =
            type == MediaPresetType ? mediaClipOf(element.element) : 0xFFFFFFFFu;
        if (clip != 0xFFFFFFFFu && !Archive::findCurrentObject(mediaClipArray, clip, dbId)) {
            _gDebugPrint("Element error, removing reference to invalid media clip\n");
            for (const FixOrGroupKey& target : element.element.linkedRows)
                repairs[id].push_back({target.value(), MediaPresetType, element.start, element.end,
                                       Repair::MissingMediaClip});
            freeTextSlot(element, ops);
            eraseElement(id);
            continue;
        }
        std::set<FixOrGroupKey> removedTargets;
        for (const FixOrGroupKey& key : element.element.linkedRows) {
            TargetIntervals& placed = intervals[key.value()];
            const std::int32_t startAtTurn = element.start;
            const auto record = [&](std::int32_t kind) {
                repairs[id].push_back({key.value(), type, element.start, element.end, kind});
            };
            auto next = placed.lower_bound(startAtTurn);
            if (next != placed.begin()) {
                const auto previous = std::prev(next);
                if (previous->second > element.start) {
                    if (previous->second >= element.end) {
                        record(Repair::TargetRemoved);
                        printRemoval();
                        removedTargets.insert(key);
                        continue;
                    }
                    record(Repair::StartMoved);
                    printStartMove();
                    element.start = previous->second;
                }
            }
            if (next != placed.end()) {
                if (next->first == element.start) {
                    if (next->second < element.end) {
                        record(Repair::StartMoved);
                        printStartMove();
                        element.start = next->second;
                    } else {
                        record(Repair::TargetRemoved);
                        printRemoval();
                        removedTargets.insert(key);
                        continue;
                    }
                } else if (next->first < element.end) {
                    record(Repair::EndMoved);
                    element.end = next->first;
                    fitStepTime(element);
                    _gDebugPrint("Fragment error, moving end time to align with next element\n");
                }
            }
            placed.emplace(element.start, element.end);
        }
        for (const FixOrGroupKey& key : removedTargets)
            element.element.linkedRows.erase(key);
        if (!removedTargets.empty() && element.element.linkedRows.empty()) {
            freeTextSlot(element, ops);
            eraseElement(id);
            continue;
        }
        addToSequence(id, element.start, element.end);
        ops.addTimePoint(std::uint32_t(element.start));
        ops.addTimePoint(std::uint32_t(element.end));
        if (element.element.usesFrameArray())
            ops.addElementFrameArray(element.frameArray, id);
        if (type == TextPresetType) {
            if (const auto* text = element.element.value.recordAs<TextParams>())
                ops.addTextSlot(text->textSlot);
        }
    }
    for (const TimeMarker& flag : m_flags.get<TimeMarkerIndex::ByTime>())
        setMarkerOnPoint(flag.time, &SequencePoint::flag, flag.id, ops);
    for (const TimeMarker& waypoint : m_waypoints.get<TimeMarkerIndex::ByTime>())
        setMarkerOnPoint(waypoint.time, &SequencePoint::waypoint, waypoint.id, ops);
    if (m_loopRegion.isSet()) {
        const std::int32_t time = roundDownToTimeGrid(m_loopRegion.end);
        pointAt(time).loopBack = roundDownToTimeGrid(m_loopRegion.start);
        ops.addTimePoint(std::uint32_t(time));
    }
}

void Timeline::collectAllChanges(Operations& ops) const
{
    if (lookHasContent()) {
        ops.addTimePoint(0);
        ops.addTimePoint(std::uint32_t(getEndTime()));
    }
    m_elements.forEach([&ops](const TimelineFragment& element) {
        ops.addTimePoint(std::uint32_t(element.start));
        ops.addTimePoint(std::uint32_t(element.end));
        if (element.element.usesFrameArray()) {
            ops.addElementFrameArray(element.frameArray, element.getId());
        } else if (element.element.type() == TextPresetType) {
            if (const auto* text = element.element.value.recordAs<TextParams>())
                ops.addTextSlot(text->textSlot);
        }
    });
    for (const TimeMarker& flag : m_flags.get<TimeMarkerIndex::ByTime>())
        ops.addTimePoint(std::uint32_t(flag.time));
    for (const TimeMarker& waypoint : m_waypoints.get<TimeMarkerIndex::ByTime>())
        ops.addTimePoint(std::uint32_t(waypoint.time));
}

void checkTimelines(int dbId, TimelineBuilder::OperationsMap& changes, TimelineRepairs& repairs)
{
    Archive::EditIterator<Timeline> timelines(dbId);
    while (timelines.next()) {
        const Archive::ObjectId id = timelines.id();
        Archive::ObjectPtr<Timeline> timeline = timelines.edit();
        Timeline::RepairLog log;
        timeline->checkTimeline(dbId, changes[id], log);
        if (!log.empty())
            repairs[id] = std::move(log);
        // A timeline without a cue list of its id is still checked.
        if (Archive::getArray(getArrayIdForType<Cuelist>(), dbId) != nullptr) {
            if (Archive::ObjectPtr<Cuelist> cuelist = Archive::editObject<Cuelist>(id, dbId))
                cuelist->clearCues();
        }
    }
}
