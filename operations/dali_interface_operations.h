// DALI interfaces (typed array 12), each one DALI line reached through a universe of protocol 512
// that names it: creating, deleting and restoring them with their universe and their tab in the
// DALI view, binding their universe to a controller, collecting the timeline rebuilds of their
// rows, and the per-controller limits. Run inside the caller's edit transaction.
#pragma once

#include "operations/dali_interface_undo_data.h"
#include "operations/patch_cache_access.h"
#include "operations/removed_dali_scene.h"
#include "operations/timeline_clean_up_record.h"

#include "model/programming/timeline_builder_operations.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

namespace PendaxOperations {

// A new interface with the next interface number (never reused), its universe (protocol 512,
// no controller) and a current tab in the DALI view; answers its id.
std::uint32_t createDaliInterface();
// Deletes the interface named by the record's id with its universe and tab, filling the record;
// a missing interface leaves the record empty and changes nothing.
void deleteDaliInterface(DaliInterfaceUndoData& data);
// Puts back what deleteDaliInterface took away and clears the record's handles.
void restoreDaliInterface(DaliInterfaceUndoData& data);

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

// DALI interface id sets have 17 bits, the interface capacity.
constexpr std::size_t daliInterfaceSetSize = 17;

// The DALI interfaces among the universes of the records that the cache files under the id.
boost::dynamic_bitset<> controllerDaliInterfaces(const PatchCacheAccess& cache, std::uint32_t id);
// Collects (all-rows clear) for the row of each interface of the set and the rows of its parts.
void collectDaliInterfaceOperations(const boost::dynamic_bitset<>& interfaceIds,
                                    TimelineBuilder::OperationsMap& operations);
void collectDaliInterfaceOperation(std::uint32_t interfaceId,
                                   TimelineBuilder::OperationsMap& operations);
// Takes the interface's row and the rows of its parts out of every timeline element, into the
// caller's record, adding the rebuild points to its change map.
void removeDaliInterfaceRows(std::uint32_t interfaceId, TimelineCleanUpRecord& record,
                             TimelineBuilder::OperationsMap& changes);

// A new empty DALI scene in the project's DALI scene table under the number; +inf takes the
// lowest free whole number from 1. A number the table holds raises archive_exception code 28.
std::uint32_t createDaliScene(double number);
// Takes the scene out of the table, keeping it and its number for undo; a scene the table does
// not hold gives an empty record.
RemovedDaliScene deleteDaliScene(std::uint32_t sceneId);
void restoreDaliScene(const RemovedDaliScene& removed);

} // namespace PendaxOperations
