// The application's capacity checks: scenes, touch devices and eDMX outputs, and the composite
// checks of fixture and universe creation, which chain the checks of PendaxOperations and stop at
// the first refusal, so that one edit shows at most one message. Like those, they only read the
// current project and the installed usage counts, on the main thread, before any edit
// transaction opens.
#pragma once

#include "model/output_driver_type.h"

#include <cstdint>
#include <vector>

class FixtureModel;
class UniverseAddress;

namespace TovikOperations {

// The most touch devices (touch stations) a project may hold.
constexpr std::uint64_t touchDeviceLimit = 32;
// The most eDMX outputs (Art-Net, KiNET and sACN universes) a project may hold.
constexpr std::uint64_t edmxOutputLimit = 20;

// Scenes (kind 48) and static scenes (kind 6), with the generic message.
bool checkSceneCapacity(std::uint64_t count);
bool checkStaticSceneCapacity(std::uint64_t count);
// The touch stations in the project plus `count` against touchDeviceLimit.
bool checkTouchDeviceLimit(std::uint64_t count);
// The eDMX universes in the project plus `count` against edmxOutputLimit.
bool checkEdmxOutputCapacity(std::uint64_t count);

// `count` fixtures of the type with their instances and elements, and the type's default group
// when it has none yet.
bool checkFixtureCreationCapacity(std::uint64_t count, const FixtureModel& fixtureType);
// `count` universes of the protocol; eDMX protocols also count as outputs. Any protocol other
// than DMX, Art-Net, KiNET, sACN, DALI and Orlume Dovrel is refused without a message.
bool checkUniverseCreationCapacity(OutputDriverType protocol, std::uint64_t count);
// One new universe per address.
bool checkUniverseListCapacity(const std::vector<UniverseAddress>& addresses);

} // namespace TovikOperations
