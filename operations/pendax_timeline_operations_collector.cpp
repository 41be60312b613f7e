#include "operations/pendax_timeline_operations_collector.h"

#include "operations/timeline_rebuild_collection.h"

void PendaxTimelineOperationsCollector::collectTimelineOperations(
    const FixOrGroupKey& key, std::map<unsigned, TimelineBuilder::Operations>& changes,
    bool secondClass)
{
    PendaxOperations::collectTimelineOperations(key, changes, secondClass);
}
