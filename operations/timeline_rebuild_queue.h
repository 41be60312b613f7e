// The hand-over of collected timeline rebuilds to the frame-array build, for the few operations
// that queue rebuilds at once instead of returning them to a command. The build subsystem lies
// above the operations: the application installs the queue function at start; without one the
// collected rebuilds are dropped.
#pragma once

#include "model/programming/timeline_builder_operations.h"

#include <functional>

namespace PendaxOperations {

using TimelineRebuildQueue = std::function<void(TimelineBuilder::OperationsMap&)>;

void setTimelineRebuildQueue(TimelineRebuildQueue queue);
// Hands the map to the installed queue.
void queueTimelineRebuilds(TimelineBuilder::OperationsMap& operations);

} // namespace PendaxOperations
