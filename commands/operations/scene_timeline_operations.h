// The timelines (typed array 14) that Dynamic and Timeline scenes play, each with its cuelist
// (typed array 15) under the same id and the frame arrays (typed array 9) of its elements:
// created, copied and deleted together, with the timeline numbers (kind 14) and the usage
// records. The scene operations call them inside their open edit transaction.
#pragma once

#include "model/programming/timeline.h"
#include "model/programming/timeline_builder_operations.h"

#include "archive/object_access.h"

#include <cstdint>

namespace TovikOperations {

// A new default timeline with the next free number and a default cuelist under its id.
Archive::ObjectPtr<Timeline> createTimeline();
// A copy with the source's length and flags (not its number or name), its elements with new
// frame arrays, its look and a new cuelist; the change map always gets an entry for it. -1 when
// the source is gone.
std::uint32_t copyTimeline(std::uint32_t timelineId, TimelineBuilder::OperationsMap& changes);
// Frees the number, drops the usage of every element, removes the timeline, its cuelist and the
// frame arrays of its elements.
void deleteTimeline(std::uint32_t timelineId);

} // namespace TovikOperations
