// Frame arrays and the clean-up of timelines when an object that elements play on is deleted:
// an element playing only that object goes whole (with its frame array), one playing several
// loses only the object's key. Everything removed goes into the caller's record, which the
// matching restore replays. The counts tell copy commands how many frame arrays a timeline
// needs. All of it runs inside the caller's edit transaction; timelines that no longer exist
// are skipped.
#pragma once

#include "operations/timeline_clean_up_record.h"

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>
#include <set>

namespace PendaxOperations {

// The elements of the timeline that need a frame array; 0 for a missing timeline.
std::uint32_t countFrameArraysOfTimeline(std::uint32_t timelineId);
std::uint32_t countFrameArraysOfTimelines(const bitvector& timelineIds);

// Removes the committed frame array into the slot (null when there is none) and adds its id.
void removeFrameArray(std::uint32_t frameArrayId, Archive::ConstObjectPtr<FrameArray>& removed,
                      TimelineBuilder::Operations& operations);
// Puts the slot's frame array back and adds 0x10000000 | its id.
void restoreFrameArray(const Archive::ConstObjectPtr<FrameArray>& removed,
                       TimelineBuilder::Operations& operations);

// Takes the 64-bit target key out of every element that plays it.
void removeTargetFromTimelines(std::uint64_t targetKey, TimelineCleanUpRecord& record,
                               TimelineBuilder::OperationsMap& changes);
void restoreTargetInTimelines(const TimelineCleanUpRecord& record,
                              TimelineBuilder::OperationsMap& changes);

// Removes the listed elements whole, with their frame arrays.
void removeTimelineElements(const std::map<std::uint32_t, std::set<std::uint32_t>>& elements,
                            TimelineCleanUpRecord& record, TimelineBuilder::OperationsMap& changes);
void restoreTimelineElements(const TimelineCleanUpRecord& record,
                             TimelineBuilder::OperationsMap& changes);

} // namespace PendaxOperations
