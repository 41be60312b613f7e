// The timeline rebuild collection offered to the project model through its collector seam
// (the fixture sampler mapping reports the rows whose pixel matrix it rewrote). The
// application installs one with FixtureSamplerMapping::setTimelineOperationsCollector.
#pragma once

#include "model/timeline_operations_collector.h"

class PendaxTimelineOperationsCollector : public TimelineOperationsCollector
{
public:
    void collectTimelineOperations(const FixOrGroupKey& key,
                                   std::map<unsigned, TimelineBuilder::Operations>& changes,
                                   bool secondClass) override;
};
