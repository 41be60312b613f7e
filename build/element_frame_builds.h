// The builds of a frame-array key: pre-rendered timeline elements (media clips, star fields,
// particles and the cell renderers of the presets) play from frame arrays. `Build` renders the
// element's frames into the frame array's ".fa" file; its `Distribute` follow-up writes one
// filtered ".ffa" file per pixel-capable controller, under fresh slot names when the frames
// were just rewritten (bit 31 of the first operand). `AddController` and `RemoveController`
// make or drop one controller's filtered file; `SetAside` and `Restore` are the queue's own.
//
// Requests read the committed project; slot changes are committed by the worker itself, and an
// archive error rolls its edit back.
#pragma once

#include "build/build_request.h"

#include "model/controller.h"
#include "model/programming/timeline.h"

#include "archive/const_object_ptr.h"

#include <atomic>
#include <cstdint>
#include <optional>

class TimelineFragment;

namespace TimelineBuilder {

// Set in the first operand of a Distribute whose frames were just rewritten.
constexpr std::uint32_t renewSlotsBit = 0x80000000u;
// Attempts at committing a controller's new slot before the controller is skipped.
constexpr int slotRenewalAttempts = 3;

// Device types 1, 2, 3, 7 and 10 play pixel effects and get filtered files.
bool isPixelCapableController(HardwareType type);

// The element's build function by its type: 1 a new file was written, 0 it was there, -1
// nothing could be done (also for a type that is not pre-rendered).
int buildElementFrames(const TimelineFragment& element, const std::atomic<bool>& cancel);

// The request handler of the frame-array key kind (see BuildTask::RequestHandler).
std::optional<BuildRequest> buildFrameArrayRequest(std::uint32_t frameArrayId,
                                                   const BuildRequest& request,
                                                   const std::atomic<bool>& cancel);
// Makes buildFrameArrayRequest the build of the frame-array key kind.
void installFrameArrayBuild();

// Distribute: every pixel-capable controller's ".ffa" file of the element's frames, each under a
// new committed slot uuid when `renew` is set. A controller without a slot gets one first.
// Nothing happens while the frame array has no ".fa" file.
void internalFilterFrameArray(const Archive::ConstObjectPtr<Timeline>& timeline,
                              unsigned elementIndex, bool renew, const std::atomic<bool>& cancel);
// The controller's own slot and filtered file; a message names the failure of an archive edit.
// A controller id without a slot changes nothing.
void addControllerFrameArray(std::uint32_t frameArrayId, std::uint32_t controllerId);
void removeControllerFrameArray(std::uint32_t frameArrayId, std::uint32_t controllerId);

} // namespace TimelineBuilder
