// The builds of a timeline key: a timeline plays on the controllers as its compiled cuelist
// (typed array 15, the timeline's id), one cue per time point, and every controller plays its
// own filtered copy (typed array 100 + controller id, the same id). `Build` recompiles the cue
// of one time point, `Distribute` copies it into the controllers' copies, and `AddController`
// and `RemoveController` make or drop one controller's copy of the whole cuelist.
//
// Each request reads the committed timeline and runs in one edit transaction of the calling
// build worker; a missing timeline or cuelist leaves everything as it is, and an archive error
// rolls the request back without a message.
#pragma once

#include "build/build_request.h"

#include "archive/object_base.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace TimelineBuilder {

// Controllers with their own cuelist copy: ids 0 to 39 of device types 0 to 10.
constexpr std::uint32_t cuelistControllerCount = 40;
constexpr std::uint32_t lastCuelistControllerType = 10;
// The array of the controllers' copies for controller 0; the others follow it.
constexpr Archive::ArrayId firstControllerCuelistArray = 100;

// The request handler of the timeline key kind (see BuildTask::RequestHandler): a `Build` of a
// timeline that exists is followed by the `Distribute` of its time point.
std::optional<BuildRequest> buildTimelineRequest(std::uint32_t timelineId,
                                                 const BuildRequest& request,
                                                 const std::atomic<bool>& cancel);
// Makes buildTimelineRequest the build of the timeline key kind.
void installTimelineBuild();

// The request kinds, for time point t (milliseconds). Archive errors pass through; the edit
// transaction is rolled back first.
void buildCue(std::uint32_t timelineId, std::int32_t t);
void distributeCue(std::uint32_t timelineId, std::int32_t t);
void addControllerCuelist(std::uint32_t timelineId, std::uint32_t controllerId,
                          std::uint32_t controllerType);
void removeControllerCuelist(std::uint32_t timelineId, std::uint32_t controllerId);

// The array of the controller's cuelist copies, defined from array 100's definition when the
// controller first needs it.
Archive::ArrayId ensureControllerCuelistArray(std::uint32_t controllerId);

} // namespace TimelineBuilder
