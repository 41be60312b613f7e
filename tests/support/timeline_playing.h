// A timeline of one minute whose one element plays a row key from 1 s to 2 s, added in the
// calling thread's transaction: the tests of edits that queue the rebuilds of the timelines
// playing a space or a pixel matrix make one. Answers the timeline's id.
#pragma once

#include "operations/timeline_element_operations.h"

#include "model/fix_or_group_key.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QString>

inline Archive::ObjectId addTimelinePlayingRow(const FixOrGroupKey& key)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    auto timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setLength(60000);
    Archive::addObject(14, id, timeline);
    TimelineEl element;
    element.setType(3);
    element.linkedRows.insert(key);
    TimelineBuilder::Operations scratch;
    PendaxOperations::addTimelineElement(*Archive::editObject<Timeline>(id), element, 1000, 2000, 0,
                                         0, Timeline::noElement, 0xFFFFFFFFu, QString(), scratch);
    return id;
}
