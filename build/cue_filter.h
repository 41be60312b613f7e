// The cut of a compiled cue for one controller: what the controller's device type can play of
// the cue's look, limited to the fixture elements the controller outputs. Pixel-capable
// controllers (device types 1, 2, 3, 7 and 10) get their own elements' look elements and release
// members, every frame-array reference and every record of no single element, with the rest of
// the look unchanged; parameter-only controllers (4 and 5) get the fade time and the preset
// elements; every other type gets an empty look. The timeline build fills the controllers'
// cuelists with it; the caller copies the cue's macros.
#pragma once

#include <cstdint>

class Cue;

namespace TimelineBuilder {

// Release members of one run lie no more than this many ids apart.
constexpr std::uint32_t cueReleaseRunGap = 128;

// Replaces target's look by source's look as controller `controllerId` of device type
// `controllerType` (low 8 bits) plays it.
void filterCue(std::uint32_t controllerId, std::uint32_t controllerType, const Cue& source,
               Cue& target);

} // namespace TimelineBuilder
