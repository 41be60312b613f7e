// The ids that cross between the touch runtime and the controller: unsigned 32-bit, -1 for none.
#pragma once

#include <cstdint>

namespace Touch {

using SpaceId = std::uint32_t;
using GroupId = std::uint32_t;
using SceneId = std::uint32_t;
using TagId = std::uint32_t;
using TagSetId = std::uint32_t;
using EventId = std::uint32_t;
constexpr std::uint32_t noId = 0xFFFFFFFFu;

// Registers the id names and the scene state with Qt's meta-types, so that signals carrying
// them can be queued and spied on; once per process, any number of calls.
void registerTouchMetaTypes();

} // namespace Touch
