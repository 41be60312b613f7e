#include "operations/timeline_rebuild_queue.h"

#include <utility>

namespace PendaxOperations {

namespace {
TimelineRebuildQueue& installedTimelineRebuildQueue()
{
    static TimelineRebuildQueue queue;
    return queue;
}
} // namespace

void setTimelineRebuildQueue(TimelineRebuildQueue queue)
{
    installedTimelineRebuildQueue() = std::move(queue);
}

void queueTimelineRebuilds(TimelineBuilder::OperationsMap& operations)
{
    if (installedTimelineRebuildQueue())
        installedTimelineRebuildQueue()(operations);
}

} // namespace PendaxOperations
