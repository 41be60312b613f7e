// DALI interfaces (typed array 12), each one DALI line reached through a universe of protocol 512
// that names it: creating, deleting and restoring them with their universe and their tab in the
// DALI view, binding their universe to a controller, collecting the timeline rebuilds of their
// rows, and the per-controller limits. Run inside the caller's edit transaction.
#pragma once

#include <cstdint>

namespace PendaxOperations {

// Moves the interface's universe to the controller (-1 for none) and off any eDMX bus; an
// interface without universe changes nothing.
void setDaliInterfaceController(std::uint32_t interfaceId, std::int32_t controllerId);

// Whether the controller's present DALI interfaces fit the limit of a controller of that type
// and capacity value.
bool controllerFitsDaliInterfaces(std::uint32_t controllerId, std::uint8_t deviceType,
                                  std::uint32_t capacity);
// Whether the controller's present DALI interfaces and `count` more fit its own limit; false for
// a controller that is not in the project.
bool controllerHasDaliCapacity(std::uint32_t controllerId, std::uint32_t count);

} // namespace PendaxOperations
