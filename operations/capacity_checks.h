// The capacity checks that an edit runs before it creates objects: how many more objects of a
// kind fit into the project, and checks that refuse an edit with a message saying what cannot be
// created and how many more may be. The checks only read the current project (database 0) and
// the installed usage counts; they run on the main thread while no edit transaction is open, and
// a refusal is shown through the installed user interface.
//
// Kinds are typed-array numbers. Counts are unsigned 64-bit; a count of 0 always fits.
#pragma once

#include "archive/object_base.h"

#include <QString>

#include <cstdint>

namespace PendaxOperations {

// The kind's id limit minus its live objects; 0 when the objects already fill the limit or
// exceed it (an older project may hold more than its kind now allows).
std::uint64_t remainingCapacity(Archive::ArrayId kind);
// Whether `count` more objects fit; shows nothing.
bool hasCapacity(Archive::ArrayId kind, std::uint64_t count);
// As hasCapacity, showing the generic message when they do not fit.
bool checkCapacity(Archive::ArrayId kind, std::uint64_t count);
// The generic message: the refusal text with the kind's noun and the free places.
void showCapacityMessage(Archive::ArrayId kind, std::uint32_t freePlaces, std::uint32_t requested);

// Checks with the generic message, one per kind.
bool checkFixtureCapacity(std::uint64_t count);
bool checkFixtureElementCapacity(std::uint64_t count);
bool checkFixtureInstanceCapacity(std::uint64_t count);
bool checkFixtureModelCapacity(std::uint64_t count);
bool checkTimelineCapacity(std::uint64_t count);
bool checkSpaceCapacity(std::uint64_t count);
// Remote devices of the whole project (kind 20).
bool checkProjectRemoteDeviceCapacity(std::uint64_t count);
bool checkUniverseCapacity(std::uint64_t count);
bool checkKinetPowerSupplyCapacity(std::uint64_t count);
bool checkStaticSceneCapacity(std::uint64_t count);
bool checkDaliInterfaceCapacity(std::uint64_t count);
bool checkDaliSceneCapacity(std::uint64_t count);
bool checkLayoutCapacity(std::uint64_t count);
bool checkFolderCapacity(std::uint64_t count);

// Checks with messages of their own.
bool checkBackgroundElementCapacity(std::uint64_t count);
bool checkFixtureSamplerCapacity(std::uint64_t count);
bool checkPixelMatrixCapacity(std::uint64_t count);
bool checkStationCapacity(std::uint64_t count);
// With `defaultGroups` the text adds that the new groups are default groups of fixture types.
bool checkGroupCapacity(std::uint64_t count, bool defaultGroups);
bool checkFrameArrayCapacity(std::uint64_t count);
bool checkMediaCapacity(std::uint64_t count);
// Free project function ids from the usage counts, with the generic message of kind 8.
bool checkFunctionCapacity(std::uint64_t count);
// The remote devices assigned to one controller against what its model supports.
bool checkRemoteDeviceCapacity(std::uint32_t controllerId, std::uint64_t count);

// Shows a refusal in the plain box the checks use: no icon, no title, OK only.
void showCapacityRefusal(const QString& text, const QString& informativeText);

} // namespace PendaxOperations

// Tags (kind 47) and tag sets (kind 46), with the generic message.
bool canCreateTags(std::uint64_t count);
bool canCreateTagSets(std::uint64_t count);
