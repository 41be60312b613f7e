// Patching and unpatching fixture elements on universes inside the caller's edit transaction:
// the universes' patch records, the per-channel priorities of sACN universes kept for undo, and
// the timeline rebuilds the change causes. Also the question before a fixture type change that
// would remove a patch, and the refill of a patch set from the patch cache.
#pragma once

#include "operations/patch_cache_access.h"

#include "model/patch_record_container.h"
#include "model/programming/timeline_builder_operations.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <vector>

class QString;
class QWidget;

namespace PendaxOperations {

// One vector per entry on an sACN universe, in entry order: the priority bytes of the entry's
// channels as they were before an unpatch.
using SavedPriorities = std::vector<std::vector<std::uint8_t>>;

// Adds every entry's patch record to its universe and, with saved priorities, gives the sACN
// entries' channels their saved bytes; collects the rebuilds. An empty set does nothing.
void patchFixtures(const PatchRecordContainer& patch, const SavedPriorities* saved,
                   TimelineBuilder::OperationsMap& operations);
// Removes every entry's patch record from its universe and, with a list to fill, saves the sACN
// entries' channel priorities and sets them to 255; collects the rebuilds.
void unpatchFixtures(const PatchRecordContainer& patch, SavedPriorities* saved,
                     TimelineBuilder::OperationsMap& operations);

// Whether every fixture entry's record lies on its universe, as the calling thread sees the
// project: a set taken before another edit removed some of it is stale.
bool arePatchRecordsPresent(const PatchRecordContainer& patch);
// Whether every fixture entry names an existing fixture element and universe.
bool arePatchTargetsPresent(const PatchRecordContainer& patch);

// Asks, over the active window, whether to lose the patch; true only for "Lose Patch". The
// parent is kept for the callers; the box goes through the installed user interface.
bool confirmFixtureTypeChange(QWidget* parent, const QString& windowTitle);

// Empties the set and fills it with the cache's records of the universes whose bit is set.
void collectUniversePatchRecords(const PatchCacheAccess& cache,
                                 const boost::dynamic_bitset<>& universeIds,
                                 PatchRecordContainer& patch);

} // namespace PendaxOperations
