// The engine's fixed capacities: slots of its tables, indexed by archive object id.
#pragma once

#include <cstddef>

namespace Pendax {

constexpr std::size_t MAX_CROSSFADEPATH_OBJECTS = 16;
constexpr std::size_t MAX_DIMMERCURVE_OBJECTS = 32;
constexpr std::size_t MAX_FXTABLE_OBJECTS = 32;
constexpr std::size_t MAX_TIMELINE_OBJECTS = 500;
constexpr std::size_t MAX_STATICSCENE_OBJECTS = 500;
constexpr std::size_t MAX_CONTROLLER_OBJECTS = 40;
constexpr std::size_t MAX_FIXTUREELEMENT_OBJECTS = 2000;
// The engine-owned override playbacks.
constexpr std::size_t OVERRIDE_PLAYBACK_SLOTS = 3;

} // namespace Pendax
