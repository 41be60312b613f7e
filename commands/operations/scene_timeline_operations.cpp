#include "commands/operations/scene_timeline_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/cuelist.h"

#include "archive/object_access.h"

namespace TovikOperations {

namespace {

constexpr Archive::ArrayId timelineArray = 14;
constexpr Archive::ArrayId cuelistArray = 15;

void addCuelistFor(std::uint32_t timelineId)
{
    Archive::ObjectId cuelistId = timelineId;
    Archive::addObject(cuelistArray, cuelistId, Archive::ObjectPtr<Cuelist>::create());
}

} // namespace

Archive::ObjectPtr<Timeline> createTimeline()
{
    Archive::ObjectPtr<Timeline> timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setUserObjectId(UserObjectId(UsageTracker::claimNextId(timelineArray), QString()));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(timelineArray, id, timeline);
    addCuelistFor(id);
    return Archive::ObjectPtr<Timeline>::edit(id);
}

} // namespace TovikOperations
