// Records which timelines must be rebuilt after an edit changed what an object plays: for every
// timeline element that plays the object named by a member key, its time span (and frame array)
// goes into the change map under the element's timeline. The project operations implement it;
// the project model only reports through it (the fixture sampler mapping, after it rewrote a
// pixel matrix).
#pragma once

#include "model/fix_or_group_key.h"
#include "model/programming/timeline_builder_operations.h"

#include <map>

class TimelineOperationsCollector
{
public:
    virtual ~TimelineOperationsCollector() = default;
    // The key's byte 0 is its kind (for example 3 group, 4 pixel matrix, 22 space), bytes 1 and
    // 2 the object id; secondClass asks for the build queue's second request class.
    virtual void collectTimelineOperations(const FixOrGroupKey& key,
                                           std::map<unsigned, TimelineBuilder::Operations>& changes,
                                           bool secondClass) = 0;
};
